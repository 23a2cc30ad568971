/* The command line of a program that takes no options but --help and --version. */
#ifndef PROGRAM_OPTIONS_H
#define PROGRAM_OPTIONS_H

/*
 * Answers -h/--help (usage on standard output, status 0) and -v/--version (the version line,
 * status 0), and refuses any other option with the parser's message on standard error and the
 * usage (status 1). Returns -1 when the program is to start, otherwise the status to exit with.
 * Arguments that are not options are left alone.
 */
int program_options_parse(int argc, char * argv[], const char * program, const char * version);

#endif
