#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/text.h"

namespace dictdriver {

// An unset text differs from an empty one: it matches only another unset text.
struct ServerLogonTexts {
  std::optional<CString> server_type;
  std::optional<CString> server_name;
  std::optional<CString> database_name;
  std::optional<CString> user_id;
  std::optional<CString> password;  // never stored in a dictionary or a saved model
};

// How much two logons must have in common, besides their owner. Each level includes those before it.
enum class LogonMatch : uint8_t { kServer, kDatabase, kUser };

// What a server table knows about the server it lives on.
class ServerLogonInfo {
 public:
  ServerLogonInfo(ServerLogonTexts texts, uint32_t owner_id)
      : texts_(std::move(texts)), owner_id_(owner_id) {}

  const ServerLogonTexts& GetLogonTexts() const { return texts_; }
  // The thread that loaded the table.
  uint32_t GetOwnerID() const { return owner_id_; }

  // Texts are compared without their surrounding blanks and without regard to case.
  bool Matches(const ServerLogonInfo& other, LogonMatch level = LogonMatch::kServer) const;

  // Takes over every text that is not empty.
  void SetTexts(const ServerLogonTexts& texts);
  // As SetTexts, except that: a server that is still called "New" also takes empty texts; a missing database
  // name empties the stored one; and "NULL" or "QVXNull" stands for an empty database name or user id.
  void Update(const ServerLogonTexts& texts);

  // Two values that are carried for the driver module.
  std::pair<uint16_t, uint16_t> GetSettings() const { return settings_; }
  void SetSettings(uint16_t first, uint16_t second) { settings_ = {first, second}; }

 private:
  ServerLogonTexts texts_;
  uint32_t owner_id_;
  std::pair<uint16_t, uint16_t> settings_;
};

// CompareTextNoCase of the two texts without their leading and trailing white space.
int CompareTrimmedNoCase(TextView a, TextView b);

}  // namespace dictdriver
