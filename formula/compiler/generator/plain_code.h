// Code in which each instruction does the work of one node: without the instructions that stand for a few,
// and without reads of a Local array from the constant that it holds. It gives what the usual code gives, bit
// for bit, which the tests and the fuzzer check by running both.
#pragma once

namespace dictdriver {

// While one lives, the generator makes plain code on the thread that made it.
class PlainCodeScope {
 public:
  PlainCodeScope();
  ~PlainCodeScope();
  PlainCodeScope(const PlainCodeScope&) = delete;
  PlainCodeScope& operator=(const PlainCodeScope&) = delete;

 private:
  bool outer_;
};

// Whether the generator makes plain code on this thread.
bool MakesPlainCode();

}  // namespace dictdriver
