#include "tests/kit/formula_objects.h"

#include <algorithm>

#include "formula/compiler/compiler_front.h"

namespace dictdriver::kit {

void TestValue::Release() {
  if (--references_ == 0) delete this;
}

CSErrorCode TestFormula::Compile() { return environment.GetCompilerFront()->Compile(*this); }

void TestFormula::DiscardCompiled() {
  SetCode(nullptr);
  compiled = false;
}

void TestFormula::SetCode(std::unique_ptr<FLCodeBlock> value) {
  code = std::move(value);
  result.Clear();
}

const FLValue* TestFormula::GetResultBuffer() const {
  return result.tag() == FLValueTag::kNone ? nullptr : &result;
}

namespace {

// A copy that may need storage, and a clearing: apart, so that the copy of a number saves no registers.
[[gnu::noinline]] void SetOwning(FLValue& result, const FLValue* value) {
  value ? result.Assign(*value) : result.Clear();
}

}  // namespace

void TestFormula::SetResultBuffer(const FLValue* value) {
  if (value && value->tag() < FLValueTag::kString && result.tag() < FLValueTag::kRange) [[likely]] {
    return result.Assign(*value);
  }
  SetOwning(result, value);
}

bool TestFormula::UsesAlert(const FLHostAlert& alert) const {
  return std::find(alerts.begin(), alerts.end(), &alert) != alerts.end();
}

}  // namespace dictdriver::kit
