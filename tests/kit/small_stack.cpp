/*
 * Runs an action on a pthread with a chosen stack size and carries its exception back: RunJob
 * stores it in the Job, and the caller rethrows it after the join. The Job and the action it
 * refers to belong to the caller, which that join keeps waiting while the thread uses them.
 */
#include "tests/kit/small_stack.h"

#include <pthread.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace dictdriver::kit {
namespace {

struct Job {
  const std::function<void()>& action;
  std::exception_ptr failure;
};

void* RunJob(void* argument) {
  Job& job = *static_cast<Job*>(argument);
  // An exception that escaped a thread's start function would end the process.
  try {
    job.action();
  } catch (...) {
    job.failure = std::current_exception();
  }
  return nullptr;
}

void Check(int result, const char* what) {
  if (result != 0) throw std::runtime_error(std::string(what) + " failed with " + std::to_string(result));
}

}  // namespace

void RunOnThreadWithStack(size_t stack_size, const std::function<void()>& action) {
  Job job{action, nullptr};
  pthread_attr_t attributes;
  Check(pthread_attr_init(&attributes), "pthread_attr_init");
  const int sized = pthread_attr_setstacksize(&attributes, stack_size);
  pthread_t thread{};
  // A refused size becomes the result here, so that the attributes are destroyed before Check
  // throws.
  const int created = sized == 0 ? pthread_create(&thread, &attributes, RunJob, &job) : sized;
  pthread_attr_destroy(&attributes);
  Check(created, "starting a thread");
  Check(pthread_join(thread, nullptr), "pthread_join");
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace dictdriver::kit
