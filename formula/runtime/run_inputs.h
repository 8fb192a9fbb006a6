#pragma once

namespace dictdriver {

class FLHostGrid;
class FLHostValue;

// What a host lends to one evaluation, for the three functions that ask for it. Any may be null.
struct FLRunInputs {
  FLHostValue* default_attribute = nullptr;
  FLHostValue* current_field_value = nullptr;
  FLHostGrid* grid = nullptr;
};

}  // namespace dictdriver
