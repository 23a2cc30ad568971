/* The programs open their pictures under /usr/share; benchmarks read them from the source tree
 * instead, so they need nothing installed. */
#ifndef BENCH_SOURCE_TREE_FILES_H
#define BENCH_SOURCE_TREE_FILES_H

/* Sets up the stdio driver under "L:" so that it serves the installed picture folders of domira
 * and trevant from data/ (other paths as they are). */
void register_source_tree_files();

#endif
