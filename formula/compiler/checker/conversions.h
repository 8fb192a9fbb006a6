// The implicit conversions: Number to Currency, Date to DateTime, a value to a range, either to an array.
// Each puts conversion nodes over the checked node in `slot`, or throws a CompileFailure where there is no
// way.
#pragma once

#include <span>

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// The moment that a Date stands for.
enum class DayEdge { kStart, kEnd };

// Makes a variable that stands where a value is wanted read that value. `slot` may be empty.
void WrapVariableValue(NodePtr& slot);
void WrapVariableValues(std::span<NodePtr* const> values);

void ConvertToCurrency(NodePtr& slot);
void ConvertToDateTime(NodePtr& slot, DayEdge edge = DayEdge::kStart);
void ConvertToRange(NodePtr& slot);
void ConvertToArray(NodePtr& slot);
void ConvertToType(FLValueType expected, NodePtr& slot);

// Whether conversions can bring the two to one type, whatever their shapes.
bool TypesAgree(FLValueType a, FLValueType b);

// Converts both to Currency if either has to do with Currency, and answers whether it has.
bool PromoteToCurrency(NodePtr& left, NodePtr& right);
// That, or else the same for DateTime.
void Promote(NodePtr& left, NodePtr& right, DayEdge right_edge = DayEdge::kStart);

// The type that holds values of `common` and the node's value. Start with kNone.
FLValueType UnifyType(FLValueType common, const FLParseNode& node);
// The same among the elements of an array, which cannot be arrays themselves.
FLValueType UnifyScalarType(FLValueType common, const FLParseNode& node);
// Converts all the values to the type that holds them, and answers it.
FLValueType ConvertToCommonType(std::span<NodePtr* const> values);

}  // namespace dictdriver
