// Linked into every fuzz target: fsync and fdatasync return at once. The suite's safe writes (a temporary file
// beside the target, written in full, renamed over it) still run step by step; only the wait for the disk is
// left out. Durability after a power cut is not what fuzzing checks, and on the shared disk each fsync cost
// milliseconds, several per input.
extern "C" int fsync(int) { return 0; }
extern "C" int fdatasync(int) { return 0; }
