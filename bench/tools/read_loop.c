/* The streaming benchmark's yardstick: every *.KV4 file of a directory opened, read
   whole and closed, one after another; prints the count and a checksum of the bytes. */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    DIR* dir = opendir(argc > 1 ? argv[1] : ".");
    if (dir == NULL) {
        perror("read_loop");
        return 1;
    }
    unsigned char buffer[4096];
    unsigned long files = 0, sum = 0;
    const struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        const size_t n = strlen(entry->d_name);
        if (n < 4 || strcasecmp(entry->d_name + n - 4, ".KV4") != 0) continue;
        const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY);
        if (fd < 0) continue;
        ssize_t got;
        while ((got = read(fd, buffer, sizeof buffer)) > 0)
            for (ssize_t i = 0; i < got; ++i) sum += buffer[i];
        close(fd);
        ++files;
    }
    closedir(dir);
    printf("%lu files, checksum %lu\n", files, sum);
    return 0;
}
