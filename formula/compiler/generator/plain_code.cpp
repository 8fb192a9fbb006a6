#include "formula/compiler/generator/plain_code.h"

namespace dictdriver {
namespace {

thread_local bool makes_plain_code = false;

}  // namespace

PlainCodeScope::PlainCodeScope() : outer_(makes_plain_code) { makes_plain_code = true; }

PlainCodeScope::~PlainCodeScope() { makes_plain_code = outer_; }

bool MakesPlainCode() { return makes_plain_code; }

}  // namespace dictdriver
