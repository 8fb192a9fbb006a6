/*
 * Pins down how an object notifies its dependents and how the pointer array, string array and
 * counted buffer treat order, bad indexes and size limits. Watcher turns a notification into a
 * callback, which lets the first two tests change the sender's list while it is being walked. Both
 * rely on the walk going from the newest dependent to the oldest.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/archive.h"
#include "tolib/counted_buffer.h"
#include "tolib/error_exceptions.h"
#include "tolib/object.h"
#include "tolib/value_array.h"

namespace dictdriver {
namespace {

struct Watcher : CSObject {
  explicit Watcher(std::function<void(Watcher&)> reaction) : react(std::move(reaction)) {}
  void OnNotify(CSObject&, Notification, uint32_t) override { react(*this); }
  std::function<void(Watcher&)> react;
};

TEST(Objects, DependentsHearLastToFirstEvenWhileTheyLeave) {
  CSObjectWithID sender(7);
  std::vector<Watcher*> heard;
  const auto leave = [&](Watcher& watcher) {
    heard.push_back(&watcher);
    sender.RemoveDependent(watcher);
  };
  Watcher first(leave), second(leave), third(leave);
  for (Watcher* watcher : {&first, &second, &third}) sender.AddDependent(*watcher);
  sender.NotifyDependents(Notification::kGoingAway);
  sender.NotifyDependents(Notification::kGoingAway);
  EXPECT_EQ(heard, (std::vector{&third, &second, &first}));
}

TEST(Objects, ADependentMayRemoveOthers) {
  CSObjectWithDependencies sender;
  int calls = 0;
  Watcher bystander([&](Watcher&) { ++calls; });
  Watcher sweeper([&](Watcher& self) {
    // sweeper was added last and so hears first. RemoveDependent drops one entry a call, so two of
    // the three bystander entries go and one call is left to count.
    for (Watcher* watcher : {&self, &bystander, &bystander}) sender.RemoveDependent(*watcher);
  });
  for (Watcher* watcher : {&bystander, &bystander, &bystander, &sweeper}) sender.AddDependent(*watcher);
  sender.NotifyDependents(Notification::kGoingAway);
  EXPECT_EQ(calls, 1);
}

TEST(Objects, SerializeThrowsAlsoForACodeThatWasNotRecorded) {
  struct Refusing : CSObject {
    CSErrorCode DoSerialize(CArchive&) override { return CSErrorCode::kNotSupported; }
  } object;
  // With no recorded error, the exception can come only from the returned code.
  ClearThreadError();
  CArchive archive = CArchive::Loading({});
  EXPECT_THROW(object.Serialize(archive), CNotSupportedException);
  EXPECT_TRUE(object.IsKindOf(CSObject::kRuntimeClass));
  EXPECT_FALSE(object.IsKindOf(CSObjectWithID::kRuntimeClass));
}

TEST(PtrArray, DeletesOnlyWhenAskedAndFromTheLast) {
  struct Element {
    ~Element() { deaths.push_back(number); }
    std::vector<int>& deaths;
    int number;
  };
  std::vector<int> deaths;
  PtrArray<Element> array;
  array.Add(new Element{deaths, 2});
  array.InsertAt(new Element{deaths, 1}, 0);
  array.InsertAt(new Element{deaths, 3}, 99);
  // Index 99 lands at the end, giving 1, 2, 3; growing to index 4 leaves a null at 3. Deleting 2
  // and then the rest from the back gives 2, 4, 3, 1.
  array.SetAtGrow(new Element{deaths, 4}, 4);
  array.RemoveAndDelete(nullptr);
  EXPECT_EQ(array.IndexOf(nullptr), 3U);
  array.RemoveAndDelete(array[1]);
  array.DeleteAll();
  EXPECT_EQ(deaths, (std::vector{2, 4, 3, 1}));
}

TEST(ValueArray, ChecksIndexesAndAnswersFailures) {
  CSStringArray names;
  names.Add(u"Beta");
  names.InsertAt(u"Alpha", 0);
  names.InsertAt(u"Gamma", 17);
  EXPECT_EQ(names.Find(u"GAMMA", false), 2U);
  EXPECT_FALSE(names.Contains(u"GAMMA"));
  EXPECT_THROW(names.GetAt(3), CInvalidArgException);
  EXPECT_FALSE(names.SetSize(SIZE_MAX));
  names.Remove(u"Alpha");
  EXPECT_EQ(names.GetAt(0), u"Beta");
}

TEST(CountedBuffer, KeepsItsBytesAndItsLimit) {
  CountedBuffer buffer;
  ASSERT_TRUE(buffer.SetText(u"abc"));
  // Three characters and the terminator take 4 * 2 = 8 bytes.
  EXPECT_EQ(buffer.GetSize(), 8);
  ASSERT_TRUE(buffer.Resize(4));
  // Growing again does not bring back the c that the shrink cut off.
  ASSERT_TRUE(buffer.Resize(CountedBuffer::kMaxSize));
  EXPECT_EQ(buffer.GetText(), u"ab");

  EXPECT_FALSE(buffer.Resize(65533));
  EXPECT_FALSE(buffer.Allocate(65535));
  // 32766 characters need 32766 * 2 + 2 = 65534 bytes, too many; 32765 need 65532, which fits.
  EXPECT_FALSE(buffer.SetText(CString(32766, u'x')));
  EXPECT_EQ(buffer.GetText(), u"ab");
  EXPECT_TRUE(buffer.SetText(CString(32765, u'x')));
  EXPECT_TRUE(buffer.Allocate(0) && !buffer.IsNull());
}

}  // namespace
}  // namespace dictdriver
