// The driver's side of the xBase access module, through which every dictionary table is read.
#pragma once

#include <memory>
#include <string>

#include "dictionary/storage/searching_library.h"
#include "platform/contracts/xbase.h"

namespace dictdriver {

// Calling one that the module lacks answers kNotBound.
template <typename Function>
struct XBaseEntryPoint {
  template <typename... Arguments>
  XBaseResult operator()(Arguments... arguments) const noexcept {
    return function ? function(arguments...) : XBaseResult::kNotBound;
  }

  Function* function = nullptr;
};

struct XBaseEntryPoints {
  XBaseEntryPoint<XDBInitXbaseFunction> init;
  XBaseEntryPoint<XDBTermXbaseFunction> term;
  XBaseEntryPoint<XDBGetMsgFromResourceFunction> get_message;
  XBaseEntryPoint<XDBCloseDataFileFunction> close_data_file;
  XBaseEntryPoint<XDBFetchPersistentMemoFieldFunction> fetch_memo;
  XBaseEntryPoint<XDBCreateTableNIndexFunction> create_table;
  XBaseEntryPoint<XDBOpenForWriteAndReadFunction> open_data_file;
  XBaseEntryPoint<XDBInsertRecordAndTagsForQXRFunction> insert_record;
  XBaseEntryPoint<XDBPutFieldDataFunction> put_field;
  XBaseEntryPoint<XDBReadOrSearchRecordByKeyFunction> read_record;
  XBaseEntryPoint<XDBOpenTagFunction> open_tag;
  XBaseEntryPoint<XDBCloseTagFunction> close_tag;
};

class XBaseModule final : public SearchingLibrary {
 public:
  XBaseModule() : SearchingLibrary(kXBaseModuleName) {}
  ~XBaseModule() override { Unload(); }

  const XBaseEntryPoints& Api() const { return api_; }

  // Answers whether the operation was done: a warning counts as done, unless it says that there was nothing
  // to call. No result is shown to the user, since the driver's texts hold none of the messages that would
  // show one, so this answer is all that the caller learns of it.
  bool Check(XBaseResult result) const noexcept;

 private:
  CSErrorCode OnLoad() override;
  void OnUnload() noexcept override { api_.term(0); }
  void BindEntryPoints();

  XBaseEntryPoints api_;
};

// The process's one module, which is loaded on first use; any thread may ask. When it cannot be loaded the
// answer is null, the thread's error chain tells why (kModuleLoadFailed when it was not found,
// kXBaseEntryPointMissing or kXBaseFailure when it did not start), and the next call searches again. Only a
// missing entry point is shown to the user, in a box of its own.
std::shared_ptr<const XBaseModule> AcquireXBaseModule();
// The module goes as soon as no table has files in it.
void UnloadXBaseModule() noexcept;

}  // namespace dictdriver
