#include "dictionary/storage/xbase_module.h"

#include <array>
#include <cerrno>
#include <memory>
#include <mutex>
#include <new>

#include "platform/file_system.h"
#include "platform/process_wide.h"
#include "tolib/ansi_text.h"
#include "tolib/app.h"
#include "tolib/error_chain.h"
#include "tolib/error_exceptions.h"
#include "tolib/messages.h"

namespace dictdriver {
namespace {

// The driver's texts have none of these, so MessageBoxFromIds shows no box for a result.
constexpr MessageId kErrorCaption = 16752;
constexpr MessageId kWarningCaption = 17387;
constexpr MessageId kErrorText = 17388;
constexpr MessageId kWarningText = 17389;

CString DescribeResult(const XBaseEntryPoints& api, XBaseResult result) {
  std::array<char, kXBaseMessageSize> text{};
  if (api.get_message(result, text.data()) != XBaseResult::kOk) return u"Couldn't get Error messages";
  return DuplicateAnsiAsWide(std::string_view(text.data(), text.size()));
}

void ReportXBaseResult(const XBaseEntryPoints& api, XBaseResult result) noexcept {
  try {
    const CString text = DescribeResult(api, result);
    if (IsError(result)) {
      MessageBoxFromIds(kErrorCaption, kErrorText, platform::MessageSeverity::kWarning, {text});
    } else {
      MessageBoxFromIds(kWarningCaption, kWarningText, platform::MessageSeverity::kInformation, {text});
    }
  } catch (const std::bad_alloc&) {
    // Tables also close in destructors. The caller still learns of the failure.
  }
}

// A file that the system refused to the module is no damaged file, and the chain says so, as it would for
// the driver's own files.
void RecordSystemRefusal(XBaseResult result, int system_error) noexcept {
  if (system_error == 0 || (result != XBaseResult::kCannotRead && result != XBaseResult::kCannotWrite))
    return;
  try {
    SetThreadError(std::make_shared<CSFileErrorInfo>(
        FileExceptionCauseToCode(platform::FileErrorOf(system_error)), system_error));
  } catch (const std::bad_alloc&) {
    SetThreadError(OutOfMemoryError());
  }
}

struct ProcessModule {
  // The application object has to outlive the module that registers with it.
  ProcessModule() { CSApp::Instance(); }

  std::mutex mutex;
  std::shared_ptr<const XBaseModule> kept;
  // Outlasts `kept` while tables use the module, which must not be initialised a second time meanwhile.
  std::weak_ptr<const XBaseModule> in_use;
};

// Never destroyed: a host may end its last client while the process exits.
ProcessModule& GetProcessModule() { return platform::ProcessWide<ProcessModule>(); }

}  // namespace

bool XBaseModule::Check(XBaseResult result) const noexcept {
  if (result == XBaseResult::kOk) return true;
  RecordSystemRefusal(result, errno);
  ReportXBaseResult(api_, result);
  return !IsError(result) && result != XBaseResult::kNotBound && result != XBaseResult::kNotLoaded;
}

void XBaseModule::BindEntryPoints() {
  const auto bind = [&]<typename Function>(XBaseEntryPoint<Function>& entry, const char* name) {
    entry.function = Find<Function>(name);
    if (!entry.function) ReportError(CSErrorCode::kXBaseEntryPointMissing, {GetFileName(), FromUtf8(name)});
  };
  bind(api_.init, "XDBInitXbase");
  bind(api_.term, "XDBTermXbase");
  bind(api_.get_message, "XDBGetMsgFromResource");
  bind(api_.close_data_file, "XDBCloseDataFile");
  bind(api_.fetch_memo, "XDBFetchPersistentMemoField");
  bind(api_.create_table, "XDBCreateTableNIndex");
  bind(api_.open_data_file, "XDBOpenForWriteAndRead");
  bind(api_.insert_record, "XDBInsertRecordAndTagsForQXR");
  bind(api_.put_field, "XDBPutFieldData");
  bind(api_.read_record, "XDBReadOrSearchRecordByKey");
  bind(api_.open_tag, "XDBOpenTag");
  bind(api_.close_tag, "XDBCloseTag");
}

CSErrorCode XBaseModule::OnLoad() {
  BindEntryPoints();
  const XBaseResult result = api_.init(0);
  if (result == XBaseResult::kNotLoaded) return SetError(CSErrorCode::kXBaseEntryPointMissing);
  if (result != XBaseResult::kOk) ReportXBaseResult(api_, result);
  return IsError(result) ? SetError(CSErrorCode::kXBaseFailure) : CSErrorCode::kOk;
}

std::shared_ptr<const XBaseModule> AcquireXBaseModule() {
  ProcessModule& process = GetProcessModule();
  const std::lock_guard lock(process.mutex);
  process.kept = process.in_use.lock();
  if (process.kept) return process.kept;

  auto module = std::make_shared<XBaseModule>();
  if (Failed(module->Load())) {
    ReportXBaseResult({}, XBaseResult::kNotLoaded);
    return nullptr;
  }
  process.in_use = process.kept = module;
  return module;
}

void UnloadXBaseModule() noexcept {
  ProcessModule& process = GetProcessModule();
  const std::lock_guard lock(process.mutex);
  process.kept.reset();
  if (process.in_use.expired()) process.in_use.reset();
}

}  // namespace dictdriver
