// What the fuzzers that go through the exports have in common.
#pragma once

#include "platform/bytes.h"
#include "tests/kit/dictionary_rows.h"
#include "tests/kit/host_session.h"

namespace dictdriver::fuzz {

// PrepareProcess, for the modules of the driver.
bool PrepareDriver();

// Has rows in every table that a load reads.
kit::DictionaryRows RichDictionary();

// Asks for the catalogue, and for a query of all its fields. Answers whether there was a catalogue.
bool Explore(const kit::HostSession& session);

// The same after a logon with nothing but `logon_data`.
bool ExploreRestored(const Bytes& logon_data);

}  // namespace dictdriver::fuzz
