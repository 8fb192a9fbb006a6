// Each of these takes the place of a platform service for as long as it lives.
#pragma once

#include <chrono>
#include <map>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/ini_settings.h"
#include "platform/locale.h"
#include "platform/message_sink.h"
#include "platform/unicode.h"

namespace dictdriver::kit {

template <typename Service, Service* (*Install)(Service*), typename Base = Service>
class Replacement : public Base {
 public:
  Replacement() : previous_(Install(this)) {}
  ~Replacement() override { Install(previous_); }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

 private:
  Service* previous_;
};

struct FakeClock : Replacement<platform::Clock, platform::SetClock> {
  explicit FakeClock(const platform::CivilTime& time) : now(time) {}

  platform::CivilTime LocalNow() override { return now; }
  int64_t UnixSeconds() override { return unix_seconds; }
  std::chrono::milliseconds Ticks() override { return ticks += tick_step; }

  platform::CivilTime now;
  int64_t unix_seconds = 0;
  std::chrono::milliseconds ticks{};
  std::chrono::milliseconds tick_step{};
};

struct CapturedMessages : Replacement<platform::MessageSink, platform::SetMessageSink> {
  void Show(platform::MessageSeverity, TextView caption, TextView text) override {
    lines.push_back(ToUtf8(caption) + ": " + ToUtf8(text));
  }

  std::vector<std::string> lines;  // "caption: text"
};

// Starts without any setting.
class FakeSettings : public Replacement<platform::Settings, platform::SetSettings, platform::IniSettings> {
 public:
  void Set(TextView section, TextView key, TextView value) {
    Write(platform::kSettingsFile, section, key, value);
  }

 private:
  std::optional<CString> Load(TextView file) override { return files_[platform::ToLower(file)]; }
  bool Store(TextView file, TextView text) override {
    files_[platform::ToLower(file)] = text;
    return true;
  }

  std::map<CString, CString> files_;
};

struct ScopedLocale {
  explicit ScopedLocale(std::string_view name) { platform::SetUserLocale(name); }
  ~ScopedLocale() { platform::SetUserLocale({}); }
};

struct ScopedCodePage {
  explicit ScopedCodePage(uint32_t code_page) { platform::SetSystemCodePage(code_page); }
  ~ScopedCodePage() { platform::SetSystemCodePage(platform::kSystemCodePage); }
};

}  // namespace dictdriver::kit
