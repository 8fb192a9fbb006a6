// Ways of asking the metadata component that turn its result codes into absent answers.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/contracts/metadata.h"

namespace dictdriver {

template <typename Object, typename Answer>
std::optional<Answer> Ask(Object& object, HRESULT (Object::*method)(Answer&)) {
  Answer answer{};
  if (Failed((object.*method)(answer))) return std::nullopt;
  return answer;
}

// Null for a failure and for no object alike.
template <typename Object, typename Answer>
RefPtr<Answer> AskForObject(Object& object, HRESULT (Object::*method)(RefPtr<Answer>&)) {
  return Ask(object, method).value_or(nullptr);
}

// Goes on while `visit` answers true. False when it has stopped early, or the collection or an item is
// missing.
template <typename Item, typename Visit>
bool ForEachItem(const RefPtr<MetadataCollection<Item>>& items, Visit visit) {
  int32_t count = 0;
  if (!items || Failed(items->GetCount(count))) return false;
  for (int32_t index = 0; index < count; ++index) {
    RefPtr<Item> item;
    if (Failed(items->GetItem(index, item)) || !item || !visit(item)) return false;
  }
  return true;
}

}  // namespace dictdriver
