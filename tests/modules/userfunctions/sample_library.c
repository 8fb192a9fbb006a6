/* A user function library, in C like a customer's, that takes and gives every type and fails in every way. */

#include <stdio.h>
#include <string.h>

#include "dictdriver/user_functions.h"

static int Whole(const UFArgumentRecord* argument) { return (int)(argument->value.number[0] / 100); }

/* Gives back its one argument, which is made of values of `slot_size` bytes; 0 stands for texts. */
static UFCallStatus Echo(UFCallRecord* call, size_t slot_size) {
  const UFArgumentRecord* argument = call->arguments;
  const int is_array = call->element_count > 0;
  const size_t items = is_array ? argument->element_count : 1;
  const size_t slots = call->range_flags ? 2 * items : items;
  const void* from = is_array ? argument->value.elements : &argument->value;
  void* to = is_array ? call->result.elements : &call->result;

  memcpy(to, from, slots * slot_size);
  for (size_t i = 0; slot_size == 0 && i < slots; ++i) {
    snprintf(((char**)to)[i], UF_TEXT_SIZE, "%s", ((char* const*)from)[i]);
  }
  if (call->range_flags) memcpy(call->range_flags, argument->range_flags, items);
  call->element_count = argument->element_count;
  return UF_OK;
}

static UFCallStatus EchoNumbers(UFCallRecord* call) { return Echo(call, sizeof(double)); }
static UFCallStatus EchoBooleans(UFCallRecord* call) { return Echo(call, sizeof(uint16_t)); }
static UFCallStatus EchoDatesOrTimes(UFCallRecord* call) { return Echo(call, sizeof(int32_t)); }
static UFCallStatus EchoDateTimes(UFCallRecord* call) { return Echo(call, sizeof(UFDateTime)); }
static UFCallStatus EchoTexts(UFCallRecord* call) { return Echo(call, 0); }

/* Spells out how an amount, a range of amounts, a text and an array of amounts arrive. */
static UFCallStatus Describe(UFCallRecord* call) {
  const UFArgumentRecord* amount = call->arguments;
  const UFArgumentRecord* range = amount->next;
  const UFArgumentRecord* text = range->next;
  const UFArgumentRecord* array = text->next;
  snprintf(call->result.text[0], UF_TEXT_SIZE, "%u:%g %u:%g..%g/%d %u:%X %u:%d", amount->type,
           amount->value.number[0], range->type, range->value.number[0], range->value.number[1],
           range->range_flags[0], text->type, (unsigned char)text->value.text[0][0], array->type,
           array->element_count);
  return array->next ? UF_FAILED : UF_OK;
}

static UFCallStatus FailWith(UFCallRecord* call) {
  call->failure_text = u"As asked.";
  return Whole(call->arguments);
}

static UFCallStatus Unterminated(UFCallRecord* call) {
  memset(call->result.text[0], 'x', UF_TEXT_SIZE);
  return UF_OK;
}

/* Claims that many elements, and touches none. */
static UFCallStatus Untouched(UFCallRecord* call) {
  call->element_count = (uint16_t)Whole(call->arguments);
  return UF_OK;
}

/* Asks for (elements, bytes), and with a negative count declines to answer. */
static UFCallStatus MeasureAsTold(UFMemCalcRecord* room) {
  if (room->phase != UF_PHASE_RUNNING) return UF_FAILED;
  room->max_elements = (uint16_t)Whole(room->arguments);
  room->max_text_size = (uint16_t)Whole(room->arguments->next);
  return Whole(room->arguments) < 0 ? UF_FAILED : UF_OK;
}

/* Fills the room that it was given; the first text gets as many letters as the third argument says. */
static UFCallStatus FillRoom(UFCallRecord* call) {
  if (call->element_count > 0)
    memset(((char**)call->result.elements)[0], 'x', Whole(call->arguments->next->next));
  return UF_OK;
}

/* Asks for as many bytes as its text may have, times the upper bound of its range if that is known. */
static UFCallStatus MeasureWhileCompiling(UFMemCalcRecord* room) {
  const UFArgumentDescriptor* text = room->descriptors;
  const UFArgumentDescriptor* range = text->next;
  if (range->availability != UF_VALUE_GIVEN || range->type != UF_ARG_NUMBER_RANGE) return UF_FAILED;
  room->max_text_size = (uint16_t)(text->text_size * range->value.number[1] / 100);
  return UF_OK;
}

static uint32_t running_job;

static UFCallStatus RunningJob(UFCallRecord* call) {
  call->result.number[0] = running_job * 100.0;
  return UF_OK;
}

static void StartJob(uint32_t job) { running_job = job; }

static void EndJob(uint32_t job) { running_job -= job; }

static UFCallStatus SaveState(uint32_t job, uint32_t checkpoint, uint32_t context, uint32_t options) {
  return job == running_job && checkpoint < context && context < options ? UF_OK : UF_OUT_OF_MEMORY;
}

#define ECHO(name, type, body) \
  { u"Echo" name, UF_RESULT_##type, {UF_ARG_##type}, body }
#define ECHOES(name, type, body)                                                                          \
  ECHO(name, type, body), ECHO(name "Range", type##_RANGE, body), ECHO(name "Array", type##_ARRAY, body), \
      ECHO(name "RangeArray", type##_RANGE_ARRAY, body)

static const UFFunction kFunctions[] = {
    {u"Describe",
     UF_RESULT_STRING,
     {UF_ARG_AMOUNT, UF_ARG_AMOUNT_RANGE, UF_ARG_STRING, UF_ARG_AMOUNT_ARRAY},
     Describe},
    {u"FailWith", UF_RESULT_NUMBER, {UF_ARG_NUMBER}, FailWith},
    {u"Unterminated", UF_RESULT_STRING, {UF_ARG_NONE}, Unterminated},
    {u"Untouched", UF_RESULT_DATE_TIME_ARRAY, {UF_ARG_NUMBER}, Untouched},
    {u"FillRoom",
     UF_RESULT_STRING_ARRAY,
     {UF_ARG_NUMBER, UF_ARG_NUMBER, UF_ARG_NUMBER},
     FillRoom,
     MeasureAsTold},
    {u"Measured", UF_RESULT_STRING, {UF_ARG_STRING, UF_ARG_NUMBER_RANGE}, EchoTexts, MeasureWhileCompiling},
    {u"RunningJob",
     UF_RESULT_NUMBER,
     {UF_ARG_NONE},
     RunningJob,
     NULL,
     UF_KEEPS_STATE | UF_NEEDS_PRINTING_TIME},
    ECHO("Boolean", BOOLEAN, EchoBooleans),
    ECHO("BooleanArray", BOOLEAN_ARRAY, EchoBooleans),
    ECHOES("Number", NUMBER, EchoNumbers),
    ECHOES("Currency", CURRENCY, EchoNumbers),
    ECHOES("Date", DATE, EchoDatesOrTimes),
    ECHOES("Time", TIME, EchoDatesOrTimes),
    ECHOES("DateTime", DATE_TIME, EchoDateTimes),
    ECHOES("String", STRING, EchoTexts),
};

const UFLibrary* UFGetLibrary(void) {
  static const UFLibrary library = {.size = sizeof(UFLibrary),
                                    .function_count = sizeof kFunctions / sizeof *kFunctions,
                                    .functions = kFunctions,
                                    .start_job = StartJob,
                                    .end_job = EndJob,
                                    .save_state = SaveState};
  return &library;
}
