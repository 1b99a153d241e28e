/*
 * Upgrade and downgrade steps of the configuration file formats.
 *
 * An upgrade step edits the parsed tree of a whole configuration file from
 * its format to a newer one and returns the format reached (1 to 404), or -1.
 * With the report flag set it appends its failure message to the error record;
 * otherwise it logs it, and the record may be null. A step never frees the
 * tree and never touches its top-level "version" item.
 *
 * A downgrade step edits the tree down one format and returns the format
 * reached.
 *
 * Every step is linked in (a missing one fails the link); the walker treats
 * a chain entry without a step as a missing entry and fails the walk with its
 * own message, so no file is half-upgraded and called current.
 */
#ifndef ZEX_MIGRATION_STEPS_H
#define ZEX_MIGRATION_STEPS_H

#include <cjson/cJSON.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif

int update_from_1(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_2(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_3(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_4(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_5(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_6(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_7(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_8(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_9(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_10(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_11(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_12(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_13(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_14(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_15(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_16(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_17(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_18(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_19(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_20(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_21(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_22(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_23(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_24(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_190(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_191(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_192(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_193(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_200(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_210(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_211(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_230(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_231(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_232(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_233(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_240(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_280(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_281(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_340(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_342(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_345(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_370(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_371(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_372(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_400(cJSON *root, int report, ZEXobject_error_description *err);

int downgrade_to_12(cJSON *root);
int downgrade_to_13(cJSON *root);
int downgrade_to_14(cJSON *root);
int downgrade_to_15(cJSON *root);
int downgrade_to_16(cJSON *root);
int downgrade_to_17(cJSON *root);
int downgrade_to_18(cJSON *root);
int downgrade_to_19(cJSON *root);
int downgrade_to_20(cJSON *root);
int downgrade_to_21(cJSON *root);
int downgrade_to_22(cJSON *root);
int downgrade_to_23(cJSON *root);
int downgrade_to_190(cJSON *root);

#ifdef __cplusplus
}
#endif

#endif
