// Nothing to run: linking the executable is the check.
int main() { return 0; }
