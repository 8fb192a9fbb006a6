/* A manager with only one of its entry points, which is no user function library either. */

#include "dictdriver/base.h"

DB_EXPORT uint32_t MorlaneInitialize(uint16_t thread_safe) { return thread_safe; }
