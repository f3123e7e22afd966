#include <cstdio>
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: worldgen build|check FOLDER\n");
    return 2;
  }
  (void)argv;
  std::fprintf(stderr, "worldgen: not built yet\n");
  return 1;
}
