// A dictionary and its views, as the metadata component supplies them.
#include <cstdlib>
#include <limits>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "dictionary/model/metadata/component_calls.h"
#include "dictionary/model/security.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

// A number beyond 0 to 65535 is read as 65535, which no known version has: wrapping it round could make it
// one.
uint16_t VersionNumber(TextView text) {
  constexpr uint16_t kOutOfRange = std::numeric_limits<uint16_t>::max();
  constexpr int kDecimal = 10;
  // Conversion stops at the first character that is not a digit, so "1B" gives 1 and the letter
  // need not be cut off first. Text without leading digits gives 0, and a number too big for long
  // long comes back as its limit, which the range check below catches.
  const long long number = std::strtoll(ToUtf8(text).c_str(), nullptr, kDecimal);
  return number < 0 || number > kOutOfRange ? kOutOfRange : static_cast<uint16_t>(number);
}

// "1.1B". The letter is the last character, whatever that is.
std::optional<DictionaryVersion> ParseVersion(TextView text) {
  if (text.empty()) return std::nullopt;
  const auto letter = static_cast<uint8_t>(text.back());
  const size_t dot = text.find(u'.');
  // Without a dot there are no numbers to read: "B" gives 0, 0 and 'B'.
  if (dot == TextView::npos) return DictionaryVersion{0, 0, letter};
  // "1.1B" splits into "1" and "1B", which give 1, 1 and 'B'.
  return DictionaryVersion{VersionNumber(text.substr(0, dot)), VersionNumber(text.substr(dot + 1)), letter};
}

RefPtr<MetadataView> FindView(MetadataComponent& component, TextView name) {
  RefPtr<MetadataView> found;
  // The visit answers false both when the view is found and when a name cannot be read. The result
  // of ForEachItem therefore says nothing here, and `found` alone tells the outcome. An unreadable
  // name ends the search, even if a later view would match.
  ForEachItem(AskForObject(component, &MetadataComponent::GetViews), [&](const RefPtr<MetadataView>& view) {
    const std::optional<CString> view_name = Ask(*view, &MetadataView::GetName);
    if (view_name && CompareText(*view_name, name) == 0) found = view;
    return view_name && !found;
  });
  return found;
}

// Adds one member to `members` for each item, filled by `load`.
template <typename Member, typename Item>
bool LoadMembers(DictionaryView& view, OwnedList<Member>& members,
                 const RefPtr<MetadataCollection<Item>>& items, bool (Member::*load)(const RefPtr<Item>&)) {
  return ForEachItem(items, [&](const RefPtr<Item>& item) {
    auto member = std::make_unique<Member>(view, kNewID);
    // A member joins the list only once it is filled. On a failure the half-filled one is
    // destroyed, while those added before it stay in `members`.
    if (!(*member.*load)(item)) return false;
    members.Add(std::move(member));
    return true;
  });
}

// The same for a group, which a view may lack.
template <typename Member, typename Item>
bool LoadGroup(DictionaryView& view, OwnedList<Member>& members,
               const std::optional<RefPtr<MetadataGroup<Item>>>& group) {
  // Three cases are kept apart: a failed call has no value and fails the load, a null group means
  // the view has none and succeeds, and a real group has its items loaded.
  if (!group) return false;
  return !*group || LoadMembers(view, members, AskForObject(**group, &MetadataGroup<Item>::GetItems),
                                &Member::LoadFromComponent);
}

}  // namespace

bool Dictionary::OpenThroughMetadataComponent(TextView source, TextView path, TextView view_name) {
  if (!component_ && (Failed(platform::CreateComponent(kMetadataComponentClass, component_)) ||
                      Failed(component_->SetModuleName(kMetadataModuleName)))) {
    return false;
  }
  bool opened = false;
  // A call can succeed and still report that nothing was opened, so both the result code and the
  // flag are checked.
  if (Failed(component_->Open(kMetadataDocument, source, path, kMetadataOpenFlag, opened)) || !opened) {
    return false;
  }
  // Security is checked before the path, the name or any content is taken over, so a refused
  // dictionary keeps none of them from this call.
  if (!CheckSecurityThroughComponent(*component_)) return Refuse(DictionaryRefusal::kSecured);
  file_path_.emplace(path, TextView(), source);
  SetName(path);
  SetSourceString(source);
  const bool loaded = LoadFromMetadataComponent(view_name);
  // This runs after a failed load as well, so neither outcome leaves the dictionary marked as
  // modified by the steps above.
  ClearModified();
  return loaded;
}

bool Dictionary::LoadFromMetadataComponent(TextView view_name) {
  const std::optional<DictionaryVersion> version =
      ParseVersion(Ask(*component_, &MetadataComponent::GetVersionText).value_or(CString()));
  // A version text that cannot be had is treated as empty and ends here as a plain failure,
  // without a refusal. Only a version that was read but is not supported is refused.
  if (!version) return false;
  if (!IsSupportedVersion(*version)) return Refuse(DictionaryRefusal::kNewerFormat);
  version_ = *version;
  // The view of the binding must be filled before the named view: links look up their tables by
  // name in it, whichever view they belong to.
  if (!binding_.GetView().LoadFromComponent2(*component_)) return false;

  const RefPtr<MetadataView> source = FindView(*component_, view_name);
  if (!source) return false;
  auto view = std::make_unique<DictionaryView>(*this, kNewID);
  if (!view->LoadFromComponent(*source)) return false;
  // The view is handed over only when it has loaded completely. After a failure it is destroyed
  // with its members.
  AddView(std::move(view));
  return true;
}

bool DictionaryView::LoadFromComponent(MetadataView& source) {
  SetName({});
  return LoadMembers(*this, tables_, AskForObject(source, &MetadataView::GetTables),
                     &DictionaryTable::LoadFromComponent) &&
         LoadGroup(*this, graphics_, Ask(source, &MetadataView::GetGraphics)) &&
         LoadGroup(*this, links_, Ask(source, &MetadataView::GetLinks));
}

bool DictionaryView::LoadFromComponent2(MetadataComponent& source) {
  SetName({});
  // Tables come before links because DictionaryLink::LoadFromComponent searches the tables of this
  // very view. In the other order no from or to table would be found.
  return LoadMembers(*this, tables_, AskForObject(source, &MetadataComponent::GetTables),
                     &DictionaryTable::LoadFromComponentAndBind) &&
         LoadMembers(*this, links_, AskForObject(source, &MetadataComponent::GetLinks),
                     &DictionaryLink::LoadFromComponent);
}

bool DictionaryGraphic::LoadFromComponent(const RefPtr<MetadataGraphic>& source) {
  const std::optional<CString> name = Ask(*source, &MetadataGraphic::GetName);
  const std::optional<CString> file_name = Ask(*source, &MetadataGraphic::GetFileName);
  const std::optional<CString> directory = Ask(*source, &MetadataGraphic::GetDirectory);
  // All three answers are needed before the first setter runs, so a failure leaves the graphic as
  // it was.
  if (!name || !file_name || !directory) return false;
  SetName(*name);
  // The file name serves as the help text too.
  SetHelpText(*file_name);
  SetLocation(*file_name, *directory);
  return true;
}

}  // namespace dictdriver
