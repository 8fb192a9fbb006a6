#include "tests/kit/host_driver.h"

#include <stdexcept>

namespace dictdriver::kit {

Exports FindExports(const platform::Module& module) {
  if (!module) throw std::runtime_error("dictdriver.so cannot be loaded");
  Exports exports{};
#define KIT_FIND_EXPORT(name)                          \
  exports.name = module.Find<decltype(::name)>(#name); \
  if (!exports.name) throw std::runtime_error("the driver lacks " #name);
  DB_FOR_EACH_EXPORT(KIT_FIND_EXPORT)
#undef KIT_FIND_EXPORT
  return exports;
}

const Exports& Driver() {
  static const Exports exports =
      FindExports(platform::Module::Load(u"dictdriver.so", platform::Module::Residence::kPermanent));
  return exports;
}

HostClient::HostClient(DbRuntimeLocation mode) {
  const DbInitInfo info{.size = sizeof info, .runtimeLocationMode = mode};
  Driver().DbInitialize(&info, 0, 0);
}

Outcome Outcome::From(DbStatus status, DbErrorInfo* errors) {
  Outcome outcome{status};
  for (const DbErrorInfo* error = errors; error; error = error->next) {
    outcome.causes.push_back(error->status);
    outcome.messages += ToUtf8(ViewOf(error->message)) + "\n";
  }
  Driver().DbFreeErrorInfo(errors);
  return outcome;
}

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
  return stream << "status " << outcome.status << "\n" << outcome.messages;
}

void Require(const Outcome& outcome) {
  if (outcome.status != DB_OK)
    throw std::runtime_error("status " + std::to_string(outcome.status) + "\n" + outcome.messages);
}

}  // namespace dictdriver::kit
