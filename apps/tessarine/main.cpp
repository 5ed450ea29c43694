#include <cstdio>

int main() {
  std::puts("Tessarine: the runtime is being built.");
  return 0;
}
