#pragma once

#include <deque>
#include <string>
#include <vector>

#include "dictdriver/properties.h"

namespace dictread {

// Properties on their way to the driver.
class Properties {
 public:
  Properties() = default;
  Properties(const Properties&) = delete;
  Properties& operator=(const Properties&) = delete;

  // `name` is a literal.
  void AddText(const char16_t* name, std::u16string text) {
    Add(name, DB_TYPE_STRING, texts_.emplace_back(std::move(text)).c_str());
  }

  void AddTrue(const char16_t* name) {
    static constexpr uint16_t kTrue = 1;
    Add(name, DB_TYPE_BOOLEAN, &kTrue);
  }

  DbPropertyCollection* collection() { return &collection_; }

 private:
  void Add(const char16_t* name, DbValueType type, const void* payload) {
    values_.push_back({sizeof(DbValue), DB_VALUE_SCALAR, type, payload});
    properties_.push_back({.size = sizeof(DbProperty), .name = name, .type = type, .value = &values_.back()});
    items_.push_back(&properties_.back());
    collection_.count = static_cast<uint32_t>(items_.size());
    collection_.items = items_.data();
  }

  // The records point at one another, and a deque never moves what it holds.
  std::deque<std::u16string> texts_;
  std::deque<DbValue> values_;
  std::deque<DbProperty> properties_;
  std::vector<DbProperty*> items_;
  DbPropertyCollection collection_{sizeof(DbPropertyCollection)};
};

// The text of one of the driver's properties; empty when there is none.
inline std::u16string TextOf(const DbPropertyCollection& properties, std::u16string_view name) {
  for (uint32_t i = 0; i < properties.count; ++i) {
    const DbProperty& property = *properties.items[i];
    if (property.name == name && property.value->type == DB_TYPE_STRING && property.value->payload) {
      return static_cast<const char16_t*>(property.value->payload);
    }
  }
  return {};
}

}  // namespace dictread
