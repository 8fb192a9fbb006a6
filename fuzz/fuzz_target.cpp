/*
 * Turns a failed expectation into an abort, which libFuzzer reports as a crash, and readies the
 * process before inputs run.
 */
#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

#include "platform/message_sink.h"
#include "platform/module.h"

namespace dictdriver::fuzz {

void Verify(bool condition, const char* expectation) {
  if (condition) return;
  std::fprintf(stderr, "Expected that %s\n", expectation);
  std::abort();
}

bool PrepareProcess(std::initializer_list<TextView> modules) {
  // Static, since the address handed to SetMessageSink must outlast this call.
  static struct : platform::MessageSink {
    void Show(platform::MessageSeverity, TextView, TextView) override {}
  } silence;
  platform::SetMessageSink(&silence);
  for (const TextView name : modules) {
    Verify(!!platform::Module::Load(name, platform::Module::Residence::kPermanent), "the modules are built");
  }
  return true;
}

}  // namespace dictdriver::fuzz
