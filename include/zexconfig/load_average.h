/*
 * The "load-average" rule that every interface-like element shares (ports,
 * port-channels, bridges, logical interfaces, tunnels): the interval of the
 * interface's load statistics, 5..300 seconds, 5 when created. Each area
 * writes its own refusal text; the numbers are these.
 *
 * Threads: constants; no state.
 */
#ifndef ZEXCONFIG_LOAD_AVERAGE_H
#define ZEXCONFIG_LOAD_AVERAGE_H

/* Plain decimal literals: they fill "%d" of the refusal texts. */
#define ZEXCONFIG_LOAD_AVERAGE_MIN 5
#define ZEXCONFIG_LOAD_AVERAGE_MAX 300
/* Every element's interval when created: the shortest. */
#define ZEXCONFIG_LOAD_AVERAGE_INITIAL ZEXCONFIG_LOAD_AVERAGE_MIN

#endif
