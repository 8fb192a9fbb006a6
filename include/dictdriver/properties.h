/* Named properties, in which host and driver talk about logging on. */
#ifndef DICTDRIVER_PROPERTIES_H
#define DICTDRIVER_PROPERTIES_H

#include "dictdriver/status.h"
#include "dictdriver/values.h"

DB_BEGIN_C

/* A property is found by its name, else by its alias, without regard to the case of A to Z. */
typedef struct DbProperty {
  uint32_t size;
  const char16_t* name;
  const char16_t* alias; /* the name in the user's language, or null */
  const char16_t* description;
  DbValueType type;
  DbValue* value;
  uint32_t flags;
  struct DbPropertyCollection* children; /* may be null */
} DbProperty;
DB_ASSERT_SIZE_32(DbProperty, 32);

typedef struct DbPropertyCollection {
  uint32_t size;
  uint32_t count;
  DbProperty** items; /* null items are passed over */
} DbPropertyCollection;
DB_ASSERT_SIZE_32(DbPropertyCollection, 12);

DB_EXPORT DbStatus DbFreePropertyCollection(DbPropertyCollection* properties);

/* Which dictionary to open. All are texts unless marked. */
#define DB_PROPERTY_DICTIONARY_LOCATION u"Dictionary Location"
#define DB_PROPERTY_DATA_FILE u"Data File"                         /* serves when there is no location */
#define DB_PROPERTY_USE_CACHED_DICTIONARY u"Use Cached Dictionary" /* a boolean */

/* What a data source asks for, and how it is identified to the user. */
#define DB_PROPERTY_USER_ID u"UserId"
#define DB_PROPERTY_PASSWORD u"Password"
#define DB_PROPERTY_SESSION_PASSWORD u"Session Password"
#define DB_PROPERTY_DATABASE_TYPE u"Database Type"
#define DB_PROPERTY_SERVER_TYPE u"PreQEServerType"
#define DB_PROPERTY_SERVER_NAME u"PreQEServerName"
#define DB_PROPERTY_DATABASE_NAME u"PreQEDatabaseName"

/* A dialog is a caption followed by tabs. A tab is a property named by its title, with two children: the
 * marker DB_INFO_TAB, and DB_INFO_TAB_PROPERTIES, whose own children are what the user fills in. */
#define DB_INFO_DIALOG_CAPTION u"PropInfo_DialogCaption"
#define DB_INFO_TAB u"PropInfo_Tab"
#define DB_INFO_TAB_PROPERTIES u"PropInfo_TabProperties"

/* Children that say how to present the property that holds them. */
#define DB_INFO_UI_CONTROL_TYPE u"PropInfo_UiControlType"       /* a DbUiControl, as DB_TYPE_UINT32 */
#define DB_INFO_FILE_BROWSE_FILTER u"PropInfo_FileBrowseFilter" /* "description|*.a;*.b|" */

/* clang-format off */
DB_ENUM(DbUiControl, uint32_t) {
  DB_CONTROL_CHECK_BOX = 6,
  DB_CONTROL_FILE_CHOOSER = 7
};
/* clang-format on */

DB_END_C

#endif
