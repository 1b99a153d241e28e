/*
 * Upgrade and downgrade steps of the configuration file formats: their
 * declarations and contract are in the public migration header.
 */
#ifndef ZEX_MIGRATION_STEPS_H
#define ZEX_MIGRATION_STEPS_H

#include <cjson/cJSON.h>

#include "zexconfig/object.h"
#include "zexconfig/migration.h"

#endif
