#include "driver/logon/logon.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "dictionary/model/process_settings.h"
#include "driver/logon/logon_data.h"
#include "platform/code_page.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/variant.h"
#include "tolib/error_code.h"

namespace dictdriver::driver {
namespace {

// What the user is told of a dictionary that refused itself.
std::optional<MessageId> RefusalMessage(DictionaryRefusal refusal) {
  switch (refusal) {
    case DictionaryRefusal::kNone: break;
    case DictionaryRefusal::kSecured: return message::kSecuredDocument;
    case DictionaryRefusal::kNewerFormat: return static_cast<MessageId>(CSErrorCode::kDictionaryTooNew);
  }
  return std::nullopt;
}

CString NamedDictionary(const DbPropertyCollection* answers) {
  CString path = ValueText(FindWithFallback(answers, DB_PROPERTY_DICTIONARY_LOCATION));
  return path.empty() ? ValueText(FindWithFallback(answers, DB_PROPERTY_DATA_FILE)) : path;
}

}  // namespace

LogonCall::LogonCall(const DbLogonInfo& info, const char16_t* directory, TextView language,
                     DbErrorInfo** error)
    : properties_(PropertiesOf(&info)),
      logon_data_(LogonDataOf(&info)),
      report_directory_(ReportDirectory(directory)),
      language_(language),
      errors_(error, language) {}

DbStatus LogonCall::Run(LogonHandle* handle) {
  if (ItemsOf(properties_).empty() && logon_data_.empty()) {
    return errors_.Report(DB_INVALID_LOGON, message::kLogonDataRequired);
  }
  return handle ? Resume(*handle) : Begin();
}

DbStatus LogonCall::Begin() {
  // Texts that are plain ASCII never ask for the code page, so a setting that names none would go unsaid.
  platform::SystemCodePage();
  const DbRuntimeLocation mode = GetProcessSettings().runtime_location_mode;
  const Owned<DbPropertyCollection> answers = HostAnswers(properties_);
  const CString named_dictionary = NamedDictionary(answers.get());
  const bool use_cached =
      GetBool(FindWithFallback(answers.get(), LoadMessage(message::kUseCachedDictionary, language_)), false);
  const bool unattended = mode == DB_LOCATION_UNATTENDED;

  auto [connection, refusal, failure, copy_failure] = DictionaryConnection::Logon({
      .path = use_cached && !unattended ? CString() : named_dictionary,
      .logon_data = logon_data_,
      .report_directory = report_directory_,
      .allow_cached = use_cached || unattended,
      .language = language_,
  });
  if (!connection) {
    AnswerWithLogonData(logon_data_);
    const std::optional<MessageId> reason = RefusalMessage(refusal);
    if (reason) {
      errors_.Report(DB_INVALID_LOGON, message::kCannotConnect, *reason);
    } else {
      errors_.Report(DB_INVALID_LOGON, message::kCannotConnect);
    }
    std::vector<TextView> settings;
    if (failure) {
      errors_.Append(DB_INVALID_LOGON, DescribeOpenFailure(*failure));
      settings = SettingsBehind(*failure);
      errors_.AppendIneffectiveSettings(DB_INVALID_LOGON, settings);
    }
    if (copy_failure) {
      errors_.Append(DB_INVALID_LOGON, DescribeCopyFailure(*copy_failure));
      std::vector<TextView> more = SettingsBehind(*copy_failure);
      std::erase_if(more,
                    [&](TextView setting) { return std::ranges::find(settings, setting) != settings.end(); });
      errors_.AppendIneffectiveSettings(DB_INVALID_LOGON, more);
    }
    return DB_INVALID_LOGON;
  }

  const std::optional<Bytes> saved = connection->SaveLogonData(report_directory_);
  if (!saved) return errors_.Report(DB_FAILED, message::kCannotProcessDictionary);
  AnswerWithLogonData(*saved);

  new_handle_ = std::make_unique<LogonHandle>(LogonHandle{std::move(*connection), CString(language_)});
  if (const DbStatus status = CreateEngine(*new_handle_, named_dictionary); status != DB_OK) return status;
  const CString& path = new_handle_->connection.GetDictionaryPath();
  return LogonSources(*new_handle_, {properties_, mode != DB_LOCATION_INTERACTIVE},
                      path.empty() ? NamedLocation() : path);
}

DbStatus LogonCall::Resume(LogonHandle& handle) {
  answer_ = NewRecord<DbLogonInfo>();
  return LogonSources(handle, {properties_}, NamedLocation());
}

CString LogonCall::NamedLocation() const {
  return ValueText(FindWithFallback(properties_, DB_PROPERTY_DICTIONARY_LOCATION));
}

DbStatus LogonCall::CreateEngine(LogonHandle& handle, TextView named_dictionary) {
  const DbStatus status = errors_.Run(message::kEngineNotInitialized,
                                      [&] { handle.bridge = QueryEngineBridge::Create(language_); });
  if (status != DB_OK) {
    errors_.AppendIneffectiveSettings(status, {platform::kSettingsFolderVariable, platform::kSettingsFile});
    return status;
  }

  QueryEngineBridge& bridge = *handle.bridge;
  const ProcessSettings settings = GetProcessSettings();
  if (!bridge.SetThreadSafeMode(settings.thread_safe)) return DB_FAILED;
  if (!bridge.SetRuntimeLocation(settings.runtime_location_mode)) return DB_FAILED;
  // An engine that finds its data without these need not know them.
  bridge.SetEngineProperty(engine::kNamedDictionarySetting, Variant::Text(named_dictionary));
  bridge.SetEngineProperty(engine::kOpenedDictionarySetting,
                           Variant::Text(handle.connection.GetDictionaryPath()));
  return DB_OK;
}

// Hosts drive their logon dialog by DB_MORE_LOGON_INFO_NEEDED, so that is the answer to every failure here.
DbStatus LogonCall::LogonSources(LogonHandle& handle, HostOffer offer, const CString& location) {
  DbPropertyCollection& wanted = *answer_->properties;
  const DbStatus status = errors_.Run(message::kCannotConnect, [&] {
    Require(handle.bridge != nullptr, DB_MORE_LOGON_INFO_NEEDED);
    handle.bridge->Logon(handle.connection.GetView(), offer, wanted);
    Clear(wanted);
  });
  Add(wanted, NewTextProperty(DB_PROPERTY_DICTIONARY_LOCATION, location.c_str()));
  if (status == DB_OK) return DB_OK;
  if (handle.bridge) Add(wanted, NewTextProperty(DB_PROPERTY_DATABASE_TYPE, u"SQL"));
  return DB_MORE_LOGON_INFO_NEEDED;
}

void LogonCall::HandOver(LogonHandle*& handle, DbLogonInfo*& answer) && noexcept {
  if (new_handle_) {
    handle = new_handle_.release();
    // Fresh logon data is marked as the host's, although DbFreeLogonInfo frees it like any other.
    answer_->ownsLogonData = false;
  }
  answer = answer_.release();
}

void LogonCall::AnswerWithLogonData(ByteView data) {
  answer_ = NewRecord<DbLogonInfo>();
  answer_->logonData = DupBytes(data).release();
  answer_->logonDataLength = static_cast<uint32_t>(data.size());
}

}  // namespace dictdriver::driver
