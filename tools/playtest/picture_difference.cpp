// picture_difference A.png B.png LIMIT: prints the mean absolute difference of two same-sized pictures, in 8-bit
// levels over all colour channels, and fails when it is above LIMIT (or the pictures differ in size).

#include <cstdio>
#include <cstdlib>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: picture_difference A.png B.png LIMIT\n");
        return 2;
    }
    int wa = 0, ha = 0, wb = 0, hb = 0, channels = 0;
    unsigned char* a = stbi_load(argv[1], &wa, &ha, &channels, 3);
    unsigned char* b = stbi_load(argv[2], &wb, &hb, &channels, 3);
    if (!a || !b) {
        std::fprintf(stderr, "picture_difference: cannot read %s\n", !a ? argv[1] : argv[2]);
        return 2;
    }
    if (wa != wb || ha != hb) {
        std::fprintf(stderr, "picture_difference: %dx%d against %dx%d\n", wa, ha, wb, hb);
        return 1;
    }
    double total = 0;
    size_t count = size_t(wa) * size_t(ha) * 3;
    for (size_t i = 0; i < count; ++i) total += std::abs(int(a[i]) - int(b[i]));
    double mean = total / double(count);
    stbi_image_free(a);
    stbi_image_free(b);
    std::printf("mean absolute difference %.4f\n", mean);
    return mean <= std::atof(argv[3]) ? 0 : 1;
}
