// The interpreter alone: one formula, evaluated row after row.
#include <lua.hpp>
#include <memory>

#include "bench/figure.h"
#include "formula/core/scaled_number.h"
#include "formula/runtime/runtime_front.h"
#include "tests/kit/allocations.h"
#include "tests/kit/formula_host.h"

namespace dictdriver::bench {
namespace {

constexpr char kFormula[] = "if {O.Q} > 10 then {O.Q} * {O.P} * 0.9 else {O.Q} * {O.P}";
constexpr char kLuaFunction[] =
    "return function(q, p) if q > 10 then return q * p * 0.9 else return q * p end end";

constexpr double kPrice = 2.5;

// Takes each branch about half of the time.
double QuantityOf(size_t row) { return static_cast<double>(row % 20); }

class FormulaColumn {
 public:
  FormulaColumn() { host_.Evaluate(formula_); }

  bool IsReady() const { return formula_.GetResultBuffer() != nullptr; }

  double Read(size_t row) {
    quantity_.SetNumber(ScaleToNumber(QuantityOf(row)));
    price_.SetNumber(ScaleToNumber(kPrice));
    runtime_.Evaluate(formula_, /*case_sensitive=*/true);
    return formula_.result.number();
  }

 private:
  kit::FormulaHost host_;
  FLRuntimeFront& runtime_ = *host_.GetRuntimeFront();
  FLValue& quantity_ = host_.AddField("O.Q", kit::NumberValue(0)).current->value;
  FLValue& price_ = host_.AddField("O.P", kit::NumberValue(0)).current->value;
  kit::TestFormula& formula_ = host_.AddFormula({}, kFormula);
};

void EvaluateFormula(benchmark::State& state) {
  FormulaColumn column;
  if (!column.IsReady()) return state.SkipWithError("the formula does not run");
  size_t row = 0;
  for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(column.Read(row++));
}

// The values go as arguments, which is Lua's quickest way.
void CallLua(benchmark::State& state) {
  const std::unique_ptr<lua_State, decltype(&lua_close)> owner(luaL_newstate(), lua_close);
  lua_State* lua = owner.get();
  if (luaL_dostring(lua, kLuaFunction)) return state.SkipWithError(lua_tostring(lua, -1));
  size_t row = 0;
  for ([[maybe_unused]] auto iteration : state) {
    lua_pushvalue(lua, -1);
    lua_pushnumber(lua, QuantityOf(row++));
    lua_pushnumber(lua, kPrice);
    lua_call(lua, 2, 1);
    benchmark::DoNotOptimize(lua_tonumber(lua, -1));
    lua_pop(lua, 1);
  }
}

void CountAllocations(benchmark::State& state) {
  constexpr size_t kRows = 100000;
  FormulaColumn column;
  if (!column.IsReady()) return state.SkipWithError("the formula does not run");
  for ([[maybe_unused]] auto iteration : state) {
    const size_t before = kit::AllocationCount();
    for (size_t row = 0; row < kRows; ++row) column.Read(row);
    const size_t count = kit::AllocationCount() - before;
    state.counters[kAmount] = static_cast<double>(count) / kRows;
  }
}

const bool kRegistered =
    Register(Ratio{"a formula in the interpreter alone", EvaluateFormula, "the same function in Lua 5.4",
                   CallLua, 3}) &&
    Register(Amount{"heap allocations of the interpreter", CountAllocations, "per row", 0});

}  // namespace
}  // namespace dictdriver::bench
