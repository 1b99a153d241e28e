// Downgrade steps between formats whose stored files differ only in their
// version stamp: they change nothing in the tree.
#include "migration/steps.h"

extern "C" int downgrade_to_15(cJSON *) { return 15; }
extern "C" int downgrade_to_20(cJSON *) { return 20; }
extern "C" int downgrade_to_21(cJSON *) { return 21; }
extern "C" int downgrade_to_23(cJSON *) { return 23; }
// A format-25 tree goes down to format 24, which is the same file format as
// 190 (the upgrade from 24 only restamps it as 190): answering 24 lets a
// conversion that stops at 24 finish.
extern "C" int downgrade_to_190(cJSON *) { return 24; }
