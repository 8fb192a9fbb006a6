#include "tests/kit/imploded.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/module.h"

namespace dictdriver::kit {
namespace {

struct Transfer {
  std::string_view input;
  size_t piece;
  std::string output;
};

uint32_t Read(char* buffer, uint32_t* size, void* parameter) {
  auto& transfer = *static_cast<Transfer*>(parameter);
  const size_t count = transfer.input.copy(buffer, std::min<size_t>(*size, transfer.piece));
  transfer.input.remove_prefix(count);
  return static_cast<uint32_t>(count);
}

void Write(char* buffer, uint32_t* size, void* parameter) {
  static_cast<Transfer*>(parameter)->output.append(buffer, *size);
}

template <typename Function>
Function& Entry(const char* name) {
  static const auto module = platform::Module::Load(kImplodeModuleName);
  auto* entry = module.Find<Function>(name);
  if (!entry) throw std::runtime_error("the compression module is not built");
  return *entry;
}

}  // namespace

DclOutput Implode(std::string_view plain, uint32_t window_size, size_t piece) {
  Transfer transfer{plain, piece};
  std::vector<char> work(kImplodeWorkSize);
  uint32_t mode = kImplodeBinary;
  const DclResult result =
      Entry<ImplodeFunction>(kImplodeEntryName)(Read, Write, work.data(), &transfer, &mode, &window_size);
  return {result, std::move(transfer.output)};
}

DclOutput Explode(std::string_view imploded, size_t piece) {
  Transfer transfer{imploded, piece};
  std::vector<char> work(kExplodeWorkSize);
  const DclResult result = Entry<ExplodeFunction>(kExplodeEntryName)(Read, Write, work.data(), &transfer);
  return {result, std::move(transfer.output)};
}

}  // namespace dictdriver::kit
