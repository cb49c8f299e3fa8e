// command line: written by the runner
