/*
 * Bounds the text that ToText makes of a value, from what is known of the arguments at compile
 * time. A text keeps its own size, and a picture that is not a literal makes the result unbounded.
 * Other values get a sum of allowances, in which literal arguments replace the general figures.
 * The sums count characters, and SizeOfLength turns them into bytes at the end.
 */
#include "formula/compiler/estimate/to_text_length.h"

#include "formula/compiler/estimate/text_size.h"
#include "formula/runtime/functions/formatting/date_picture.h"

namespace dictdriver {
namespace {

// Allowances, in characters, for what the arguments leave to the host's format.
constexpr int64_t kBooleanLength = 15;
constexpr int64_t kDateLength = 60;
constexpr int64_t kTimeLength = 20;
constexpr int64_t kDesignatorLength = 10;
constexpr int64_t kIntegerDigits = 18;
constexpr int64_t kDecimals = 10;
constexpr int64_t kThousandsSeparators = 5;
constexpr int64_t kThousandsSeparatorLength = 5;
constexpr int64_t kDecimalSeparatorLength = 15;
constexpr int64_t kNumberSigns = 7;
constexpr int64_t kCurrencySigns = 12;

class ToTextCall {
 public:
  explicit ToTextCall(const std::vector<const FLParseNode*>& arguments) : arguments_(arguments) {}

  uint32_t Estimate() const {
    const FLParseNode& value = *arguments_.front();
    if (value.type == FLValueType::kString) return value.max_size;
    // This has to precede the switch, because the methods below read the picture's text as a
    // literal.
    if (HasPicture() && !At(kPicture)->IsLiteral()) return kUnboundedSize;
    switch (value.type) {
      case FLValueType::kBoolean: return SizeOfLength(kBooleanLength);
      // With the value alone this is 18 + 10 digits, 5 * 5 for thousands separators, 15 for the
      // decimal separator and 7 for signs: 75 characters, or 152 bytes.
      case FLValueType::kNumber: return SizeOfLength(AmountLength() + kNumberSigns);
      case FLValueType::kCurrency: return SizeOfLength(AmountLength() + kCurrencySigns);
      default:
        // Time alone has no date part and Date alone has no time part; what else arrives here
        // counts both.
        return SizeOfLength(MomentLength(value.type != FLValueType::kTime, value.type != FLValueType::kDate));
    }
  }

 private:
  static constexpr size_t kPicture = 1;

  // Null for one that was left out.
  const FLParseNode* At(size_t index) const {
    return index < arguments_.size() ? arguments_[index] : nullptr;
  }
  // The type tells the two forms of the call apart: a second argument that is not a text is no
  // picture, and for amounts it is the number of decimals.
  bool HasPicture() const { return At(kPicture) && At(kPicture)->type == FLValueType::kString; }
  TextView Picture() const { return At(kPicture)->value().text(); }

  int64_t LengthAt(size_t index, int64_t allowance) const {
    const FLParseNode* text = At(index);
    if (!text) return allowance;
    // A literal counts with its exact length, even below the allowance. For another text the
    // allowance is the least that is assumed.
    return text->IsLiteral() ? LengthOfSize(text->max_size)
                             : std::max(allowance, LengthOfSize(text->max_size));
  }

  // The decimals come after the picture, if there is one, and the two separators after them.
  int64_t AmountLength() const {
    const size_t decimals = HasPicture() ? kPicture + 1 : kPicture;
    const int64_t separators = HasPicture() ? std::ranges::count(Picture(), u',') : kThousandsSeparators;
    return (HasPicture() ? PictureDigits() : kIntegerDigits + DecimalsAt(decimals)) +
           separators * LengthAt(decimals + 1, kThousandsSeparatorLength) +
           LengthAt(decimals + 2, kDecimalSeparatorLength);
  }

  int64_t DecimalsAt(size_t index) const {
    return At(index) && At(index)->IsLiteral(FLValueTag::kInteger) ? At(index)->value().integer() : kDecimals;
  }

  // A longer number gets more integer places than the picture has. Without a point, the whole picture counts
  // for both parts.
  int64_t PictureDigits() const {
    const TextView picture = Picture();
    const size_t point = picture.find(u'.');
    const TextView fraction = point == TextView::npos ? picture : picture.substr(point + 1);
    // "#,##0.00" gives max(18, 5) + 2 = 20, and "0000", which has no point, gives max(18, 4) + 4 =
    // 22.
    return std::max<int64_t>(kIntegerDigits, std::ssize(picture.substr(0, point))) + std::ssize(fraction);
  }

  // The texts for AM and PM come after the picture.
  int64_t MomentLength(bool has_date, bool has_time) const {
    // A time shows one of the two texts, so the longer one counts.
    const int64_t designator = has_time ? std::max(LengthAt(kPicture + 1, kDesignatorLength),
                                                   LengthAt(kPicture + 2, kDesignatorLength))
                                        : 0;
    if (HasPicture())
      return MeasureDatePicture(Picture(), static_cast<uint32_t>(designator), has_date, has_time);
    return (has_date ? kDateLength : 0) + (has_time ? kTimeLength : 0) + designator;
  }

  // Only a reference, so the list must outlive this object. EstimateToText uses the object within
  // one expression, which also suits callers that pass a temporary list.
  const std::vector<const FLParseNode*>& arguments_;
};

}  // namespace

uint32_t EstimateToText(const std::vector<const FLParseNode*>& arguments) {
  return ToTextCall(arguments).Estimate();
}

}  // namespace dictdriver
