// The fixed words of the two syntaxes. Their case never matters.
#pragma once

#include <variant>

#include "formula/compiler/node_kind.h"
#include "formula/core/function_id.h"
#include "formula/core/syntax.h"
#include "platform/text.h"

namespace dictdriver {

inline constexpr size_t kMaxWordLength = 254;

// The variable that holds the value of a Basic formula.
inline constexpr TextView kResultVariableName = u"Formula";

// A keyword, a Boolean literal, or a function or named constant.
using WordMeaning = std::variant<FLNodeKind, bool, FLFunctionId>;

// Null when the word has no fixed meaning in that syntax.
const WordMeaning* LookUpName(TextView word, FLSyntax syntax);

bool StartsWord(char16_t c);
bool ContinuesWord(char16_t c);

// Whether the text is spelled as a name, and whether either syntax or a user function has taken that name.
bool IsIdentifier(TextView text);
bool IsReservedWord(TextView word);

// The function's first name. Empty unless both syntaxes know it by name.
TextView FunctionNameFromId(FLFunctionId id);

// Every fixed word of the syntax, with a blank between each two.
CString BuildReservedWordList(FLSyntax syntax);

}  // namespace dictdriver
