// Checks a screenshot of the calculator's window: the form's white, the drawing, the labels'
// text, the three fields with their numbers and the two tick buttons, each where the form's
// design puts it (scaled by the window's client size over the design client size, so that a
// window the layout component scaled passes too).
//   usage: screenshot_check <screenshot> <client x> <client y> <client width> <client height>

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr double kDesignWidth = 772;
constexpr double kDesignHeight = 323;

struct Window {
    QImage screen;
    QPoint origin;
    double fx = 1;
    double fy = 1;

    // A rectangle of the design client area, on the screen.
    QRect Place(int left, int top, int width, int height) const {
        return {origin.x() + static_cast<int>(left * fx), origin.y() + static_cast<int>(top * fy),
                std::max(1, static_cast<int>(width * fx)),
                std::max(1, static_cast<int>(height * fy))};
    }
    int Count(const QRect& area, const std::function<bool(QColor)>& test) const {
        int n = 0;
        const QRect inside = area.intersected(screen.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                n += test(screen.pixelColor(x, y)) ? 1 : 0;
        }
        return n;
    }
};

bool White(QColor c) {
    return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}
bool Dark(QColor c) {
    return qGray(c.rgb()) < 90;
}
// The drawing's cream, tan and light-brown fills.
bool Warm(QColor c) {
    return c.red() > 150 && c.red() > c.green() + 5 && c.green() > c.blue() + 5;
}
bool Green(QColor c) {
    return c.green() > 90 && c.green() > c.red() + 40 && c.green() > c.blue() + 40;
}

int failures = 0;

void Expect(bool ok, const std::string& what, int measured) {
    std::printf("%-4s %s (%d)\n", ok ? "ok" : "FAIL", what.c_str(), measured);
    if (!ok)
        ++failures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <screenshot> <x> <y> <width> <height>\n", argv[0]);
        return 2;
    }
    Window w;
    if (!w.screen.load(argv[1])) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    w.origin = {std::atoi(argv[2]), std::atoi(argv[3])};
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    w.fx = width / kDesignWidth;
    w.fy = height / kDesignHeight;
    Expect(width >= 400 && height >= 200, "the client area is of a plausible size", width);

    // White where the design has nothing: right of the picture and below it.
    const QRect right = w.Place(758, 40, 12, 60);
    Expect(w.Count(right, White) == right.width() * right.height(), "white right of the drawing",
           w.Count(right, White));
    const QRect below = w.Place(4, 310, 150, 10);
    Expect(w.Count(below, White) == below.width() * below.height(), "white below the drawing",
           w.Count(below, White));

    // The drawing: the fixed surface's fill and the rudder.
    const QRect surface = w.Place(40, 205, 80, 25);
    Expect(w.Count(surface, Warm) > surface.width() * surface.height() / 2,
           "the fixed surface's fill", w.Count(surface, Warm));
    const QRect rudder = w.Place(380, 170, 120, 50);
    Expect(w.Count(rudder, Warm) > 200, "the rudder", w.Count(rudder, Warm));

    // Label4's instruction line, and the unit labels.
    const QRect label4 = w.Place(16, 8, 560, 24);
    Expect(w.Count(label4, Dark) > 800, "the instruction line's text", w.Count(label4, Dark));
    Expect(w.Count(label4, White) > 3000, "the instruction line's white", w.Count(label4, White));
    // The unit labels' "mm" and Label1's degree sign: drawn, in a font of their size (a
    // glyph too large for its label covers most of it, or leaves it blank).
    struct Sign {
        const char* what;
        QRect at;
        int least;
    };
    for (const Sign& sign : {Sign{"a unit label's \"mm\"", w.Place(456, 92, 25, 16), 20},
                             Sign{"a unit label's \"mm\"", w.Place(638, 147, 25, 16), 20},
                             Sign{"the degree sign", w.Place(734, 112, 7, 20), 4}}) {
        const int ink = w.Count(sign.at, Dark);
        Expect(ink > sign.least && ink < sign.at.width() * sign.at.height() / 2, sign.what, ink);
    }

    // The fields: white inside, their numbers in dark.
    struct Field {
        const char* name;
        QRect at;
    };
    for (const Field& f : {Field{"EditLaenge", w.Place(407, 88, 40, 24)},
                           Field{"EditAusschlag", w.Place(592, 144, 42, 24)},
                           Field{"EditGrad", w.Place(696, 112, 33, 24)}}) {
        const QRect inner = f.at.adjusted(3, 3, -3, -3);
        Expect(w.Count(inner, White) > inner.width() * inner.height() / 2,
               std::string(f.name) + "'s white field", w.Count(inner, White));
        Expect(w.Count(inner, Dark) > 15, std::string(f.name) + "'s number", w.Count(inner, Dark));
    }

    // The buttons' tick glyph.
    for (const QRect& button : {w.Place(637, 172, 25, 25), w.Place(731, 140, 25, 24)})
        Expect(w.Count(button, Green) > 15, "a button's green tick", w.Count(button, Green));

    return failures == 0 ? 0 : 1;
}
