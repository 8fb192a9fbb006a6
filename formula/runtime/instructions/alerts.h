// An alert's formulas are evaluated in the middle of the run that asks about it.
#pragma once

#include "formula/core/host_object.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

bool PushAlertIsTriggered(FLRuntime& runtime, const FLHostAlert& alert);

// The empty string unless the alert is triggered.
bool PushAlertMessage(FLRuntime& runtime, const FLHostAlert& alert);

}  // namespace dictdriver
