#!/usr/bin/env bash
# Renders the drawings of the demo plans (db/bilder/*.svg) into the PNG files
# next to them, at the size each drawing declares. The PNGs are committed, so
# the build needs none of this; run it after changing a drawing.
# Uses Qt's own SVG renderer (libqt6svg6-dev, installed by install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/rendern.cpp" <<'CPP'
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    int fehler = 0;
    for (int i = 1; i < argc; ++i) {
        const QString svg = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer r(svg);
        if (!r.isValid()) {
            std::fprintf(stderr, "%s: keine gültige Zeichnung\n", argv[i]);
            ++fehler;
            continue;
        }
        QImage bild(r.defaultSize(), QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        r.render(&p);
        p.end();
        const QFileInfo f(svg);
        const QString png = f.path() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral(".png");
        if (!bild.save(png, "PNG", 9)) {
            std::fprintf(stderr, "%s: nicht geschrieben\n", qPrintable(png));
            ++fehler;
        }
    }
    return fehler ? 1 : 0;
}
CPP
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC -O1 -o "$tmp/rendern" "$tmp/rendern.cpp" $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/rendern" "$root"/db/bilder/*.svg
