// The yardstick of the start-up benchmark: the least a full-screen ncursesw program does
// before its first frame, set up as Kestrova's terminal is (raw, keypad, colours, mouse
// reports), drawing every cell of the screen once and then waiting for a key.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

#include <clocale>
#include <cstdio>
#include <cwchar>

int main() {
    std::setlocale(LC_CTYPE, "");
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return 1;
    set_term(screen);
    raw();
    nonl();
    noecho();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    std::fputs("\033[?1002h\033[?1006h", stdout);
    std::fflush(stdout);
    if (has_colors()) {
        start_color();
        init_pair(1, COLOR_BLUE, COLOR_WHITE);
        init_pair(2, COLOR_BLACK, COLOR_WHITE);
    }
    curs_set(0);

    // A shaded desktop, and a status line with the text the benchmark waits for.
    cchar_t shade;
    const wchar_t shadeText[] = {L'\u2591', L'\0'};
    setcchar(&shade, shadeText, A_NORMAL, 1, nullptr);
    for (int y = 0; y < LINES - 1; ++y)
        for (int x = 0; x < COLS; ++x)
            mvadd_wch(y, x, &shade);
    attr_set(A_NORMAL, 2, nullptr);
    mvaddstr(LINES - 1, 0, " Minimal ncurses program ready");
    for (int x = getcurx(stdscr); x < COLS; ++x)
        addch(' ');
    refresh();

    wint_t key = 0;
    get_wch(&key);
    std::fputs("\033[?1006l\033[?1002l", stdout);
    endwin();
    delscreen(screen);
    return 0;
}
