// The entry point of the layers' link checks: they are linked, never run.
int main() { return 0; }
