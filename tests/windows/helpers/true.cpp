// true.exe: ends at once with status 0 (the unit tests start "true" as a program that exists).
int main() { return 0; }
