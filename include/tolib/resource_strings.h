#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/text.h"
#include "tolib/driver_texts.h"

namespace dictdriver {

class CSResourceLibrary;

// The message catalogue: texts by id and language. Any thread may ask at any time.
class ResourceStringManager {
 public:
  static ResourceStringManager& Instance();

  ResourceStringManager();
  ~ResourceStringManager();

  // Language modules are the files "<base_name>_res_<code>.dll" in `folder`. Both default to the driver's
  // own.
  void Initialize(TextView folder = {}, TextView base_name = {});
  // Every text is empty until the next Initialize.
  void UnloadAll() noexcept;

  // From the module of the code "xx" if there is one, else from that of `language` (of its first two letters,
  // if need be); failing that from the driver's own table, which alone serves an empty code. Empty when none
  // has it.
  CString LoadString(MessageId id, TextView language);

 private:
  const CSResourceLibrary* GetLanguageModule(TextView language);
  std::unique_ptr<CSResourceLibrary> LoadResourceDll(TextView code) const;

  std::mutex mutex_;
  std::optional<CString> module_prefix_;                           // set while initialised
  std::map<CString, std::unique_ptr<CSResourceLibrary>> modules_;  // null for a code that has none
};

}  // namespace dictdriver
