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

void TestFormula::SetResultBuffer(const FLValue* value) { value ? result.Assign(*value) : result.Clear(); }

bool TestFormula::UsesAlert(const FLHostAlert& alert) const {
  return std::find(alerts.begin(), alerts.end(), &alert) != alerts.end();
}

}  // namespace dictdriver::kit
