#include "driver/properties/property_info.h"

#include <utility>

namespace dictdriver::driver {
namespace {

constexpr TextView kRequestHandler = u"PropInfo_RequestHandler";
constexpr TextView kListValues = u"PropInfo_ListValues";
constexpr TextView kUpdateMessageType = u"PropInfo_UpdateMessageType";
constexpr TextView kUpdateToValue = u"PropInfo_UpdateToValue";

Owned<DbProperty> NewCodeProperty(TextView name, uint32_t code) {
  return NewProperty(name, {DB_TYPE_UINT32, &code});
}

Owned<DbProperty> NewListProperty(TextView name, std::span<const CString> texts) {
  Owned<DbValueArray> array = NewRecord<DbValueArray>();
  for (const CString& text : texts) {
    Append(array->count, array->items, NewValue({DB_TYPE_STRING, text.c_str()}));
  }
  Owned<DbProperty> property = NewTextProperty(name, nullptr);
  SetArray(*property->value, DB_TYPE_STRING, std::move(array));
  return property;
}

void AddMessage(DbPropertyCollection& target, TextView name, UpdateMessageType type,
                Owned<DbProperty> argument) {
  Owned<DbProperty> message = NewProperty(name);
  AddChild(*message, NewCodeProperty(kUpdateMessageType, static_cast<uint32_t>(type)));
  AddChild(*message, std::move(argument));
  Add(target, std::move(message));
}

}  // namespace

void AddUiControlType(DbProperty& target, DbUiControl control) {
  AddChild(target, NewCodeProperty(DB_INFO_UI_CONTROL_TYPE, control));
}

void AddFileBrowseFilter(DbProperty& target, const CString& filter) {
  AddChild(target, NewTextProperty(DB_INFO_FILE_BROWSE_FILTER, filter.c_str()));
}

void AddRequestHandler(DbProperty& target, uint32_t handler) {
  AddChild(target, NewCodeProperty(kRequestHandler, handler));
}

void AddListValues(DbProperty& target, std::span<const CString> choices) {
  AddChild(target, NewListProperty(kListValues, choices));
}

void AddUpdateMessage(DbPropertyCollection& target, TextView name, std::span<const CString> choices) {
  AddMessage(target, name, UpdateMessageType::kChoices, NewListProperty(kUpdateToValue, choices));
}

void AddUpdateMessage(DbPropertyCollection& target, TextView name, const CString& text) {
  AddMessage(target, name, UpdateMessageType::kText, NewTextProperty(kUpdateToValue, text.c_str()));
}

void AddUpdateMessage(DbPropertyCollection& target, TextView name, const DbProperty& property) {
  Owned<DbProperty> argument = NewProperty(kUpdateToValue, {DB_TYPE_BOOLEAN});
  AddChild(*argument, CopyRecord(&property));
  AddMessage(target, name, UpdateMessageType::kProperty, std::move(argument));
}

void AddUpdateMessage(DbPropertyCollection& target, TextView name, UpdateMessageType type, bool on) {
  const uint16_t stored = on;
  AddMessage(target, name, type, NewProperty(kUpdateToValue, {DB_TYPE_BOOLEAN, &stored}));
}

}  // namespace dictdriver::driver
