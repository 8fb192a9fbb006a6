/*
 * Gives the driver tests an initialised driver, a dictionary opened from a file written for the
 * test, and helpers that build and print properties. DriverTest adds a client when constructed and
 * removes it when destroyed. In between, Open writes the builder's bytes to a temporary folder,
 * logs on and keeps the connection that its view belongs to.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/errors/engine_calls.h"
#include "driver/lifetime.h"
#include "driver/logon/dictionary_connection.h"
#include "driver/properties/properties.h"
#include "platform/contracts/engine.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::driver {

inline RefPtr<engine::IEngine> NewEngine() {
  RefPtr<engine::IEngine> engine;
  Check(platform::CreateComponent(engine::kEngineClass, engine));
  return engine;
}

inline Owned<DbPropertyCollection> Texts(std::initializer_list<std::pair<TextView, const char16_t*>> texts) {
  Owned<DbPropertyCollection> properties = NewRecord<DbPropertyCollection>();
  for (const auto& text : texts) Add(*properties, NewTextProperty(text.first, text.second));
  return properties;
}

// "name=value" for each property.
inline std::vector<std::string> Listed(const DbPropertyCollection* properties) {
  std::vector<std::string> lines;
  for (const DbProperty* item : ItemsOf(properties)) {
    lines.push_back(ToUtf8(ViewOf(item->name)) + "=" + ToUtf8(ValueText(item)));
  }
  return lines;
}

// A field as a host names it.
struct HostField {
  HostField(const char16_t* table_name, const char16_t* name)
      : table{.size = sizeof table, .lookupName = table_name},
        info{.size = sizeof info, .table = &table, .name = name} {}
  // info.table points to the table member beside it, so a copy would still point into the object
  // it came from.
  HostField(const HostField&) = delete;

  DbTableInfo table;
  DbFieldInfo info;
};

// An initialised driver, and a dictionary to be opened in it.
class DriverTest : public testing::Test {
 protected:
  DriverTest() { AddClient(nullptr); }
  ~DriverTest() override {
    // Members are destroyed only after this body, so the connection is closed by hand while the
    // client still counts.
    connection_.reset();
    RemoveClient();
  }

  // A second call replaces the connection, and views from the first must not be used afterwards.
  DictionaryView& Open(const kit::DictionaryBuilder& builder) {
    connection_ =
        DictionaryConnection::Logon({.path = folder_.Write(u"test.dc5", builder.ToBytes())}).connection;
    if (!connection_) throw Failure(DB_INVALID_LOGON);
    return connection_->GetView();
  }

  static DictionaryView& DefaultView(const DictionaryView& view) {
    return view.GetDictionary().GetViewBinding().GetView();
  }

 private:
  kit::TemporaryDirectory folder_;
  std::optional<DictionaryConnection> connection_;
};

}  // namespace dictdriver::driver
