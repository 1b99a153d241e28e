/*
 * Configuration format migration: the version object of a configuration
 * file, the version check that the load runs on every stored text, the
 * upgrade of older formats to the current one and the conversion down to
 * older formats.
 */
#ifndef ZEX_MIGRATION_MIGRATION_H
#define ZEX_MIGRATION_MIGRATION_H

#include <cjson/cJSON.h>

#include "zexconfig/object.h"

#include "zexconfig/format.h"
#include "zexconfig/migration.h"

#endif
