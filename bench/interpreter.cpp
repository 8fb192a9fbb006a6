// The interpreter alone: formulas evaluated row after row, each beside the same function in Lua.
#include <algorithm>
#include <cmath>
#include <lua.hpp>
#include <memory>
#include <optional>
#include <string>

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

// A formula of the set, and the same function of the quantity q and the price p in Lua. The Lua functions are
// written as a careful Lua programmer would: library functions and constant tables are fetched once, and
// `in` is a chain of tests.
struct Twins {
  const char* title;
  const char* formula;
  const char* lua;  // a chunk that answers the function
  FLSyntax syntax = FLSyntax::kNative;
  bool makes_text = false;
  double limit = 2;  // of the ratio to Lua
};

const Twins kSet[] = {
    {"arithmetic", "({O.Q} + 1) * {O.P} - {O.Q} / 4 + 0.5",
     "return function(q, p) return (q + 1) * p - q / 4 + 0.5 end"},
    {"nested if and else",
     "if {O.Q} < 10 then (if {O.Q} < 5 then {O.P} else {O.P} * 2)"
     " else (if {O.Q} < 15 then {O.P} * 3 else {O.P} * 4)",
     "return function(q, p)"
     " if q < 10 then if q < 5 then return p else return p * 2 end"
     " else if q < 15 then return p * 3 else return p * 4 end end end"},
    {"in an array literal", "if {O.Q} in [2, 3, 5, 7, 11, 13, 17, 19] then {O.P} else 0",
     "return function(q, p)"
     " if q == 2 or q == 3 or q == 5 or q == 7 or q == 11 or q == 13 or q == 17 or q == 19"
     " then return p else return 0 end end"},
    {"Round", "Round({O.Q} * {O.P} / 3, 2)",
     "local floor = math.floor"
     " return function(q, p) return floor(q * p / 3 * 100 + 0.5) / 100 end"},
    {"text with ToText and concatenation", R"("Item " + ToText({O.Q}, 0) + ": " + ToText({O.Q} * {O.P}))",
     "local format = string.format"
     " return function(q, p) return 'Item ' .. format('%.0f', q) .. ': ' .. format('%.2f', q * p) end",
     FLSyntax::kNative, /*makes_text=*/true},
    {"a For loop over local variables",
     "local numberVar price := {O.P}; local numberVar total; local numberVar i;"
     " for i := 1 to {O.Q} do total := total + i * price; total",
     "return function(q, p) local total = 0.0 for i = 1, q do total = total + i * p end return total end"},
    {"a For loop that reads a field",
     "local numberVar total; local numberVar i; for i := 1 to {O.Q} do total := total + i * {O.P}; total",
     "return function(q, p) local total = 0.0 for i = 1, q do total = total + i * p end return total end",
     FLSyntax::kNative, /*makes_text=*/false, /*limit=*/1.6},
    {"a While loop over local variables",
     "local numberVar q := {O.Q}; local numberVar balance := {O.P}; local numberVar years;"
     " while balance < 1000 do (balance := balance * 1.5 + q; years := years + 1); years",
     "return function(q, p) local balance, years = p, 0.0"
     " while balance < 1000 do balance = balance * 1.5 + q years = years + 1 end return years end"},
    {"an array subscript",
     "local numberVar array rates := [1.5, 2.5, 4, 6.5, 9]; {O.P} * rates[{O.Q} mod 5 + 1]",
     "local rates = {1.5, 2.5, 4, 6.5, 9} return function(q, p) return p * rates[q % 5 + 1] end"},
    {"a select",
     "select {O.Q} case 0 to 4: {O.P} case 5 to 9: {O.P} * 2 case 10, 11, 12: {O.P} * 3 default: {O.P} * 4",
     "return function(q, p)"
     " if q >= 0 and q <= 4 then return p elseif q >= 5 and q <= 9 then return p * 2"
     " elseif q == 10 or q == 11 or q == 12 then return p * 3 else return p * 4 end end"},
    {"a loop in Basic syntax",
     "Dim i As Number, total As Number, price As Number\n"
     "price = {O.P}\n"
     "For i = {O.Q} To 1 Step -1\n"
     "  If i Mod 3 = 0 Then\n"
     "    total = total + i * price\n"
     "  Else\n"
     "    total = total + 1\n"
     "  End If\n"
     "Next i\n"
     "Formula = total\n",
     "return function(q, p) local total = 0.0"
     " for i = q, 1, -1 do if i % 3 == 0 then total = total + i * p else total = total + 1 end end"
     " return total end",
     FLSyntax::kBasic},
};

class FormulaColumn {
 public:
  explicit FormulaColumn(const char* text = kFormula, FLSyntax syntax = FLSyntax::kNative)
      : formula_(host_.AddFormula({}, text, syntax)) {
    SetFields(0);
    first_ = host_.Evaluate(formula_);
  }

  bool IsReady() const { return formula_.GetResultBuffer() != nullptr; }
  // Of the first run, which also compiles, with the values of the first row.
  std::string Describe() const { return first_.Describe(); }

  // An error leaves the result of the run before.
  CSErrorCode Run(size_t row) {
    SetFields(row);
    return runtime_.Evaluate(formula_, /*case_sensitive=*/true);
  }
  const FLValue& result() const { return formula_.result; }

  double Read(size_t row) {
    Run(row);
    return result().number();
  }

 private:
  void SetFields(size_t row) {
    quantity_.SetNumber(ScaleToNumber(QuantityOf(row)));
    price_.SetNumber(ScaleToNumber(kPrice));
  }

  kit::FormulaHost host_;
  FLRuntimeFront& runtime_ = *host_.GetRuntimeFront();
  FLValue& quantity_ = host_.AddField("O.Q", kit::NumberValue(0)).current->value;
  FLValue& price_ = host_.AddField("O.P", kit::NumberValue(0)).current->value;
  kit::TestFormula& formula_;
  kit::Outcome first_;
};

// A Lua state that holds the function of a chunk on top of its stack.
class LuaFunction {
 public:
  explicit LuaFunction(const char* chunk) : owner_(luaL_newstate(), lua_close) {
    luaL_openlibs(lua());
    if (luaL_dostring(lua(), chunk)) error_ = lua_tostring(lua(), -1);
  }

  lua_State* lua() const { return owner_.get(); }
  // Empty when the chunk ran.
  const std::string& error() const { return error_; }

  // Leaves the result on top of the stack, for the caller to pop. The values go as arguments, which is Lua's
  // quickest way.
  void Call(size_t row) const {
    lua_pushvalue(lua(), -1);
    lua_pushnumber(lua(), QuantityOf(row));
    lua_pushnumber(lua(), kPrice);
    lua_call(lua(), 2, 1);
  }

 private:
  std::unique_ptr<lua_State, decltype(&lua_close)> owner_;
  std::string error_;
};

// Enough rows for every quantity, twice.
constexpr size_t kCheckedRows = 40;

// Numbers scaled by 100 cannot give Lua's last bits, but a wrong branch or loop count is far beyond this.
bool AreClose(double plain, double lua) {
  constexpr double kTolerance = 1e-9;
  return std::fabs(plain - lua) <= kTolerance * std::max(1.0, std::fabs(lua));
}

bool Agrees(CSErrorCode error, const FLValue& value, lua_State* lua, const Twins& twins) {
  if (Failed(error)) return false;
  if (twins.makes_text) {
    return value.tag() == FLValueTag::kString && lua_type(lua, -1) == LUA_TSTRING &&
           ToUtf8(value.text()) == lua_tostring(lua, -1);
  }
  return value.tag() == FLValueTag::kNumber && lua_type(lua, -1) == LUA_TNUMBER &&
         AreClose(ScaledToPlain(value.number()), lua_tonumber(lua, -1));
}

// Why the formula and its twin do not compute the same, if they do not.
std::optional<std::string> Disagreement(FormulaColumn& column, const LuaFunction& lua, const Twins& twins) {
  for (size_t row = 0; row < kCheckedRows; ++row) {
    const CSErrorCode error = column.Run(row);
    lua.Call(row);
    if (!Agrees(error, column.result(), lua.lua(), twins)) {
      const std::string formula_result =
          Failed(error) ? kit::Outcome{.error = error}.Describe() : kit::Describe(column.result());
      return "row " + std::to_string(row) + ": the formula gives " + formula_result + ", Lua " +
             luaL_tolstring(lua.lua(), -1, nullptr);
    }
    lua_pop(lua.lua(), 1);
  }
  return std::nullopt;
}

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

// After `settling` rows, in which the column may still take the storage that it keeps.
void CountAllocationsOf(benchmark::State& state, FormulaColumn& column, size_t settling = 0) {
  constexpr size_t kRows = 100000;
  if (!column.IsReady()) return state.SkipWithError("the formula does not run");
  for (size_t row = 0; row < settling; ++row) column.Read(row);
  for ([[maybe_unused]] auto iteration : state) {
    const size_t before = kit::AllocationCount();
    for (size_t row = 0; row < kRows; ++row) column.Read(row);
    const size_t count = kit::AllocationCount() - before;
    state.counters[kAmount] = static_cast<double>(count) / kRows;
  }
}

void CountAllocations(benchmark::State& state) {
  FormulaColumn column;
  CountAllocationsOf(state, column);
}

// Fails unless the formula computes what its twin does.
void EvaluateTwin(benchmark::State& state, const Twins& twins) {
  FormulaColumn column(twins.formula, twins.syntax);
  if (!column.IsReady())
    return state.SkipWithError(("the formula does not run: " + column.Describe()).c_str());
  const LuaFunction lua(twins.lua);
  if (!lua.error().empty()) return state.SkipWithError(lua.error().c_str());
  if (const std::optional<std::string> problem = Disagreement(column, lua, twins)) {
    return state.SkipWithError(problem->c_str());
  }
  size_t row = 0;
  for ([[maybe_unused]] auto iteration : state) {
    column.Run(row++);
    benchmark::DoNotOptimize(&column.result());
  }
}

void CallTwin(benchmark::State& state, const Twins& twins) {
  const LuaFunction lua(twins.lua);
  if (!lua.error().empty()) return state.SkipWithError(lua.error().c_str());
  size_t row = 0;
  for ([[maybe_unused]] auto iteration : state) {
    lua.Call(row++);
    if (twins.makes_text) {
      benchmark::DoNotOptimize(lua_tolstring(lua.lua(), -1, nullptr));
    } else {
      benchmark::DoNotOptimize(lua_tonumber(lua.lua(), -1));
    }
    lua_pop(lua.lua(), 1);
  }
}

RatioSet TheSet() {
  RatioSet set{.title = "a set of formulas in the interpreter", .mean_limit = 1.3};
  for (const Twins& twins : kSet) {
    set.ratios.push_back({twins.title, [&twins](benchmark::State& state) { EvaluateTwin(state, twins); },
                          "in Lua 5.4", [&twins](benchmark::State& state) { CallTwin(state, twins); },
                          twins.limit});
    if (twins.makes_text) continue;
    set.amounts.push_back({std::string("heap allocations, ") + twins.title,
                           [&twins](benchmark::State& state) {
                             FormulaColumn column(twins.formula, twins.syntax);
                             CountAllocationsOf(state, column, kCheckedRows);
                           },
                           "per row", 0});
  }
  return set;
}

const bool kRegistered =
    Register(Ratio{"a formula in the interpreter alone", EvaluateFormula, "the same function in Lua 5.4",
                   CallLua, 3}) &&
    Register(Amount{"heap allocations of the interpreter", CountAllocations, "per row", 0}) &&
    Register(TheSet());

}  // namespace
}  // namespace dictdriver::bench
