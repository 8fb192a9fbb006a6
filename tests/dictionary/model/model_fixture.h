#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dictionary/model/open_dictionaries.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver {

// Starts and ends the model as the driver does, and fails a test that leaves a dictionary or a file behind.
class ModelTest : public testing::Test {
 protected:
  ModelTest();
  ~ModelTest() override;

  // Each dictionary gets a file of its own.
  RefPtr<Dictionary> Open(const kit::ContainerImage& image);
  RefPtr<Dictionary> Open(const kit::DictionaryRows& rows) { return Open(kit::ContainerImage(rows)); }
  RefPtr<Dictionary> Open(const kit::DictionaryBuilder& builder) { return Open(builder.Rows()); }
  // The same for one that has to open.
  template <typename Source>
  Dictionary& Load(const Source& source) {
    return Keep(Open(source));
  }
  Dictionary& Keep(RefPtr<Dictionary> dictionary);

  static std::optional<Bytes> Save(Dictionary& dictionary);
  static RefPtr<Dictionary> Restore(const Bytes& saved);

  kit::TemporaryDirectory folder_;
  kit::CapturedMessages messages_;
  kit::FakeSettings settings_;

 private:
  std::vector<RefPtr<Dictionary>> kept_;
  int file_count_ = 0;
};

// Orders (Id, Customer, Amount) and Customers (Id, Name) on one server, and the link between them.
kit::DictionaryBuilder Shop();

DictionaryView& DefaultView(Dictionary& dictionary);
DictionaryFormulaField& Column(Dictionary& dictionary, TextView name);

// One line for each table, link, query and graphic, with everything loaded that can be.
std::vector<std::string> Outline(DictionaryView& view);

}  // namespace dictdriver
