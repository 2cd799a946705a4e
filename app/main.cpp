#include <cstdio>

int main() { std::puts("Blade City"); return 0; }
