/*
 * The configuration format this software writes: the version_format of every
 * file it saves, the end of the upgrade chain and the newest format it loads.
 * One definition, which the core, the migration, the tools, the benchmark's
 * generator and the tests read; a new upgrade step raises it here.
 *
 * Threads: a constant; no state.
 */
#ifndef ZEXCONFIG_FORMAT_H
#define ZEXCONFIG_FORMAT_H

/* A plain decimal literal: the tests spell it into their JSON texts. */
#define ZEXCONFIG_FORMAT_CURRENT 404

#endif
