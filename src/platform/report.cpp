/*
 * Lays out a banded report and paints it. render runs a Paginator once or twice over a DataSource.
 * Each pass walks the rows and emits group headers, detail bands and group footers as the group
 * keys change. Each band is laid out as a BandInstance and placed in the page body, which is split
 * at item edges or rich-text line ends when it does not fit. All positions are in dots at 1200 per
 * inch, measured on one fixed device. RenderedReport keeps the placed items per page, paints them
 * scaled onto any target, and reports element texts and rectangles.
 */
#include "platform/report.h"

#include "platform/dataset.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace zelvano::report {

namespace {

// Tolerance for comparing positions in dots. At 1200 dots per inch, half a dot is about 0.01 mm.
constexpr double kEps = 0.5; // dots

// Fonts and rich text are measured on this device: 1200 dots per inch,
// the unit of the pages, so that every device gets the same layout.
QPaintDevice* layoutDevice() {
    // Created on first use and kept for the program's life, so every call measures on the same
    // device. Its resolution is 1200 / 0.0254, about 47244 dots per meter.
    static QImage* device = [] {
        auto* img = new QImage(4, 4, QImage::Format_ARGB32);
        const int dpm = qRound(kDotsPerInch / 0.0254);
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

QRectF toDots(const QRectF& mm) {
    return QRectF(mmToDots(mm.x()), mmToDots(mm.y()), mmToDots(mm.width()), mmToDots(mm.height()));
}

// A band laid out for one row: items relative to the band's top, the left
// edge already on the page.
struct BandInstance {
    std::vector<PlacedItem> items;
    // Inner line ends of rich texts (parallel to items), relative to the band.
    std::vector<std::vector<double>> innerBreaks;
    // The room the band takes in the body. This can differ from its items' lowest bottom because
    // of padding or a fixed height.
    double height = 0;
    // Set from the band, or by emitTogether for a row's detail bands. When the instance fits on an
    // empty page, place moves it there whole instead of cutting it.
    bool keepTogether = false;
    // Recorded in Page::bands whenever an instance with items is put on a page.
    QString name;
};

} // namespace

// ---------------------------------------------------------------- sources

int DataSetSource::rowCount() {
    // A closed dataset counts as having no rows.
    if (!m_ds.isOpen())
        return 0;
    return m_ds.recordCount();
}

void DataSetSource::setRow(int row) { m_ds.moveTo(row); }

// Unknown fields and a closed dataset give a null QVariant without reading the dataset.
QVariant DataSetSource::value(const QString& field) const {
    if (!m_ds.isOpen() || !m_ds.hasField(field))
        return {};
    return m_ds.value(field);
}

RowListSource::RowListSource(const QList<QVariantMap>& rows) {
    for (const QVariantMap& r : rows)
        append(r);
}

// Keys are lowercased here and value lowercases the asked name, so lookup ignores case. Of two
// keys that differ only in case, the one later in the map's key order wins.
void RowListSource::append(const QVariantMap& row) {
    QHash<QString, QVariant> h;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        h.insert(it.key().toLower(), it.value());
    m_rows.append(h);
}

// A current row outside the list gives a null value.
QVariant RowListSource::value(const QString& field) const {
    if (m_row < 0 || m_row >= m_rows.size())
        return {};
    return m_rows.at(m_row).value(field.toLower());
}

// With no sums table attached, every sum reads as 0.
double Context::sum(const QString& name) const { return sums ? sums->value(name) : 0.0; }

// ---------------------------------------------------------------- layout model

static Element& addElement(Band& band, Element::Kind kind, const QString& name, const QRectF& mm) {
    Element e;
    e.kind = kind;
    e.name = name;
    e.rect = mm;
    band.elements.push_back(std::move(e));
    return band.elements.back();
}

Element& Band::label(const QString& name, const QRectF& mm, const QString& text) {
    Element& e = addElement(*this, Element::Kind::Text, name, mm);
    e.text = text;
    return e;
}

Element& Band::field(const QString& name, const QRectF& mm, std::function<QString(const Context&)> fn) {
    Element& e = addElement(*this, Element::Kind::Text, name, mm);
    e.textFn = std::move(fn);
    return e;
}

Element& Band::richText(const QString& name, const QRectF& mm, std::function<QString(const Context&)> fn) {
    Element& e = addElement(*this, Element::Kind::RichText, name, mm);
    e.htmlFn = std::move(fn);
    // Only rich text grows with its content by default.
    e.autoHeight = true;
    return e;
}

Element& Band::picture(const QString& name, const QRectF& mm, std::function<QImage(const Context&)> fn) {
    Element& e = addElement(*this, Element::Kind::Picture, name, mm);
    e.imageFn = std::move(fn);
    return e;
}

Element& Band::line(const QString& name, const QRectF& mm, double penWidthMm) {
    Element& e = addElement(*this, Element::Kind::Line, name, mm);
    // The pen width stays in millimetres here; layoutBand converts it to dots.
    e.penWidth = penWidthMm;
    return e;
}

Element& Band::box(const QString& name, const QRectF& mm, double penWidthMm) {
    Element& e = addElement(*this, Element::Kind::Box, name, mm);
    e.penWidth = penWidthMm;
    return e;
}

Element& Band::pageNumber(const QString& name, const QRectF& mm, std::function<QString(int, int)> fn) {
    Element& e = addElement(*this, Element::Kind::PageNumber, name, mm);
    e.pageFn = std::move(fn);
    return e;
}

// Returns the first element whose name matches ignoring case, or nullptr when none does.
Element* Band::element(const QString& n) {
    for (Element& e : elements)
        if (e.name.compare(n, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// resetGroup is compared with a group level: the header of level g zeroes every sum whose
// resetGroup is at least g. So a sum with resetGroup 1 restarts at level 0 and level 1 headers,
// and a negative one runs over the whole report.
void Report::addSum(const QString& n, std::function<double(const Context&)> value, int resetGroup) {
    sums.push_back(SumDef{n, std::move(value), resetGroup});
}

namespace {
template <typename F>
void forEachBand(Report& r, F f) {
    // Visits the page header, detail, summary and page footer bands, then each group's headers and
    // footers in group order. The lookups below return the first match in this order.
    for (auto* list : {&r.pageHeader, &r.detail, &r.summary, &r.pageFooter})
        for (Band& b : *list)
            f(b);
    for (Group& g : r.groups) {
        for (Band& b : g.header)
            f(b);
        for (Band& b : g.footer)
            f(b);
    }
}
} // namespace

Element* Report::element(const QString& n) {
    Element* found = nullptr;
    // The lambda stops asking once something is found, so the first matching element in visit
    // order wins.
    forEachBand(*this, [&](Band& b) {
        if (!found)
            found = b.element(n);
    });
    return found;
}

Band* Report::band(const QString& n) {
    Band* found = nullptr;
    forEachBand(*this, [&](Band& b) {
        if (!found && b.name.compare(n, Qt::CaseInsensitive) == 0)
            found = &b;
    });
    return found;
}

// Points become pixels at the layout resolution, so 10 pt is 10 × 1200 / 72, about 167 dots. An
// empty family or a non-positive size falls back to the report's defaults. The pixel size is never
// below 1.
QFont resolveFont(const Report& report, const FontSpec& spec) {
    QFont f(spec.family.isEmpty() ? report.fontFamily : spec.family);
    const double pt = spec.pointSize > 0 ? spec.pointSize : report.fontSize;
    f.setPixelSize(std::max(1, qRound(pt * kDotsPerInch / 72.0)));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setKerning(true);
    return f;
}

// ---------------------------------------------------------------- paginator

class Paginator {
public:
    // One pass of layout into out. The context carries the previous pass's page count, so on the
    // second pass texts can use the total.
    Paginator(Report& report, DataSource& data, RenderedReport& out, int pass, int passes, int prevPageCount,
              QHash<QString, QVariant>& vars)
        : m_report(report), m_data(data), m_out(out) {
        m_ctx.data = &data;
        m_ctx.pass = pass;
        m_ctx.passes = passes;
        m_ctx.pageCount = prevPageCount;
        m_ctx.vars = &vars;
        m_ctx.sums = &m_sums;
        m_left = mmToDots(report.margins.left());
        m_top = mmToDots(report.margins.top());
        // The lowest printable y in dots: the page height minus the bottom margin.
        m_bottom = mmToDots(report.pageSize.height()) - mmToDots(report.margins.bottom());
    }

    void run() {
        // Needed because the second pass reuses the same RenderedReport.
        m_out.m_pages.clear();
        m_out.m_pageSize = m_report.pageSize;
        for (const auto& s : m_report.sums)
            m_sums.insert(s.name, 0.0);
        const int n = m_data.rowCount();
        // Row 0 is current for beforePass. -1 means no row and leaves the data source untouched.
        setRow(n > 0 ? 0 : -1);
        if (m_report.beforePass)
            m_report.beforePass(m_ctx);
        // With no rows and printIfEmpty set, only the page header, summary and page footer are
        // produced.
        if (n == 0 && !m_report.printIfEmpty)
            return;
        const int groups = static_cast<int>(m_report.groups.size());
        QList<QStringList> keys;
        // The key of each group level for a row is its field values, each followed by a unit
        // separator, so "a","bc" and "ab","c" stay distinct. keyOf moves the data source, so the
        // caller sets the current row back afterwards.
        auto keyOf = [&](int row) {
            m_data.setRow(row);
            QStringList k;
            for (const Group& g : m_report.groups) {
                QString s;
                for (const QString& f : g.fields)
                    s += m_data.value(f).toString() + QChar(0x1f);
                k << s;
            }
            return k;
        };
        // Row 0 is made current again, in case beforePass moved the data source.
        setRow(n > 0 ? 0 : -1);
        startPage();
        QStringList current = n > 0 ? keyOf(0) : QStringList();
        int start = 0; // the first group level that starts with the row
        // On the first row start is 0, so every group header prints. Afterwards only the first
        // changed level and the deeper ones get new headers.
        for (int i = 0; i < n; ++i) {
            setRow(i);
            for (int g = start; g < groups; ++g) {
                Group& grp = m_report.groups[g];
                // A newPage level breaks the page unless the body is still empty. Either way,
                // pageInGroup restarts at 1 with this group.
                if (grp.newPage) {
                    if (m_bodyUsed) {
                        m_groupPageStart = m_ctx.page + 1;
                        newPage();
                    } else {
                        m_groupPageStart = m_ctx.page;
                        m_ctx.pageInGroup = 1;
                    }
                }
                for (const auto& s : m_report.sums)
                    if (s.resetGroup >= g)
                        m_sums[s.name] = 0.0;
                emitBands(grp.header);
            }
            // Each row adds to every sum before its detail bands are laid out, so detail texts see
            // running totals that include the current row.
            for (const auto& s : m_report.sums)
                m_sums[s.name] += s.value(m_ctx);
            if (m_report.keepDetailTogether)
                emitTogether(m_report.detail);
            else
                emitBands(m_report.detail);
            // the group levels that end with this row
            int end = 0;
            // The first level whose key differs in the next row ends here, together with every
            // deeper level. With two levels, keys (A,x) followed by (A,y) give end 1, so only
            // level 1's footer prints. After the last row, end stays 0 and all footers print,
            // innermost first.
            if (i + 1 < n) {
                const QStringList next = keyOf(i + 1);
                end = groups;
                for (int g = 0; g < groups; ++g)
                    if (next.at(g) != current.at(g)) {
                        end = g;
                        break;
                    }
                current = next;
                // keyOf moved the data source to the next row, but the footers must read the
                // current row's values.
                setRow(i);
            }
            for (int g = groups - 1; g >= end; --g)
                emitBands(m_report.groups[g].footer);
            // The next row's headers start at the level that just ended.
            start = end;
        }
        // The summary follows the last footers in the body. The page footer is put on last, by
        // finishPage.
        emitBands(m_report.summary);
        finishPage();
    }

private:
    void setRow(int row) {
        m_ctx.row = row;
        if (row >= 0)
            m_data.setRow(row);
    }

    // Footer bands are laid out when the page starts, so their height bounds the body. They are
    // placed only in finishPage, ending exactly at the bottom margin. With the initial
    // m_groupPageStart of 1, pageInGroup equals the page number.
    void startPage() {
        m_out.m_pages.emplace_back();
        m_ctx.page = static_cast<int>(m_out.m_pages.size());
        m_ctx.pageInGroup = m_ctx.page - m_groupPageStart + 1;
        m_y = m_top;
        m_bodyUsed = false;
        // The footer is laid out now, so that the body knows its room.
        m_footer.clear();
        double footerH = 0;
        for (Band& b : m_report.pageFooter) {
            if (!runBefore(b))
                continue;
            BandInstance inst = layoutBand(b);
            footerH += inst.height;
            m_footer.push_back(std::move(inst));
        }
        m_bodyBottom = m_bottom - footerH;
        for (Band& b : m_report.pageHeader) {
            if (!runBefore(b))
                continue;
            BandInstance inst = layoutBand(b);
            putAt(inst, m_y);
            m_y += inst.height;
        }
        m_bodyTop = m_y;
    }

    void finishPage() {
        double y = m_bodyBottom;
        for (BandInstance& inst : m_footer) {
            putAt(inst, y);
            y += inst.height;
        }
        m_footer.clear();
    }

    // Finishing first puts this page's footers down before the next page's footers replace them in
    // m_footer.
    void newPage() {
        finishPage();
        startPage();
    }

    // beforePrint receives the band before layout and may change it. Returning false skips the
    // band this time.
    bool runBefore(Band& b) {
        if (b.beforePrint)
            return b.beforePrint(m_ctx, b);
        return true;
    }

    void emitBands(std::vector<Band>& bands) {
        for (Band& b : bands) {
            if (!runBefore(b))
                continue;
            BandInstance inst = layoutBand(b);
            // A band with neither height nor items is left out. A band with height but no shown
            // items still takes its empty space.
            if (inst.height <= 0 && inst.items.empty())
                continue;
            place(std::move(inst));
        }
    }

    // The bands of one row as one unit: a position line never parts from
    // its texts unless the whole does not fit on a page.
    void emitTogether(std::vector<Band>& bands) {
        // Stacks the bands one under another by moving their items and break positions down by the
        // height so far. The first non-empty band's name names the whole unit.
        BandInstance all;
        all.keepTogether = true;
        bool any = false;
        for (Band& b : bands) {
            if (!runBefore(b))
                continue;
            BandInstance inst = layoutBand(b);
            if (inst.height <= 0 && inst.items.empty())
                continue;
            if (!any)
                all.name = inst.name;
            any = true;
            for (size_t i = 0; i < inst.items.size(); ++i) {
                PlacedItem it = inst.items[i];
                it.rect.translate(0, all.height);
                all.items.push_back(std::move(it));
                std::vector<double> br;
                for (double v : inst.innerBreaks[i])
                    br.push_back(v + all.height);
                all.innerBreaks.push_back(std::move(br));
            }
            all.height += inst.height;
        }
        if (any)
            place(std::move(all));
    }

    // Items are copied and moved down by y. Only instances that put items on the page are listed
    // in Page::bands.
    void putAt(const BandInstance& inst, double y) {
        Page& page = m_out.m_pages.back();
        if (!inst.items.empty())
            page.bands << inst.name;
        for (PlacedItem item : inst.items) {
            item.rect.translate(0, y);
            page.items.push_back(std::move(item));
        }
    }

    // Puts a band instance into the body, breaking pages as needed.
    void place(BandInstance inst) {
        // The guard bounds the loop at 100000 page breaks.
        for (int guard = 0; guard < 100000; ++guard) {
            const double avail = m_bodyBottom - m_y;
            // The instance fits if it is within kEps of the room left. On an empty body with no
            // room at all, it is put anyway, so the loop cannot spin over blank pages.
            if (inst.height <= avail + kEps || (!m_bodyUsed && avail <= kEps)) {
                putAt(inst, m_y);
                m_y += inst.height;
                m_bodyUsed = true;
                return;
            }
            const double fullRoom = m_bodyBottom - m_bodyTop;
            // A keep-together instance that fits on an empty page is never cut; it waits for the
            // next page instead.
            const bool whole = inst.keepTogether && inst.height <= fullRoom + kEps;
            double cut = whole ? 0 : bestBreak(inst, avail);
            // For example, a 3000-dot band with 1000 dots left, whose only break is at 1500, gets
            // cut 0. On a used page it moves to a new page and is tried again there.
            if (cut <= 0) {
                if (m_bodyUsed) {
                    newPage(); // try it on a fresh page
                    continue;
                }
                // Taller than any page and nowhere to break: cut it hard.
                cut = bestBreak(inst, avail);
                if (cut <= 0)
                    cut = avail;
            }
            auto [head, tail] = split(inst, cut);
            putAt(head, m_y);
            m_y += head.height;
            m_bodyUsed = true;
            if (tail.items.empty()) {
                // only empty space left over: the page is full all the same
                m_y = std::max(m_y, m_bodyBottom);
                return;
            }
            // The rest goes on a fresh page, its items moved up by the cut.
            newPage();
            inst = std::move(tail);
        }
    }

    // The lowest position within `avail` where no item is cut (or a rich
    // text is cut between lines); 0 when there is none.
    static double bestBreak(const BandInstance& inst, double avail) {
        // Candidates are every item's top and bottom and every rich-text line end. They are tried
        // from the lowest on the page upwards.
        std::vector<double> cands;
        for (size_t i = 0; i < inst.items.size(); ++i) {
            const QRectF& r = inst.items[i].rect;
            cands.push_back(r.top());
            cands.push_back(r.bottom());
            for (double b : inst.innerBreaks[i])
                cands.push_back(b);
        }
        std::sort(cands.begin(), cands.end(), std::greater<double>());
        for (double c : cands) {
            // A cut at or near 0 is rejected because it would place nothing.
            if (c > avail + kEps || c <= kEps)
                continue;
            bool ok = true;
            for (size_t i = 0; i < inst.items.size() && ok; ++i) {
                const QRectF& r = inst.items[i].rect;
                // An item is unharmed when the cut lies at or outside its edges. An item crossing
                // the cut is accepted only if the cut is one of its line ends. For example, take a
                // text at 100–300, a rich text at 0–800 with a line end at 400, and 500 dots of
                // room. The candidate 800 is out of reach, and 400 suits both items, so 400 is
                // returned.
                if (c <= r.top() + kEps || c >= r.bottom() - kEps)
                    continue;
                const auto& inner = inst.innerBreaks[i];
                ok = std::any_of(inner.begin(), inner.end(), [c](double b) { return std::abs(b - c) <= kEps; });
            }
            if (ok)
                return c;
        }
        return 0;
    }

    // Items ending above the cut go to head, and items starting below it move up into tail. A rich
    // text across the cut becomes two pieces sharing one document.
    static std::pair<BandInstance, BandInstance> split(const BandInstance& inst, double cut) {
        BandInstance head, tail;
        head.name = tail.name = inst.name;
        head.height = cut;
        tail.height = inst.height - cut;
        // Only tail keeps the flag, because head is put on the page at once.
        tail.keepTogether = inst.keepTogether;
        for (size_t i = 0; i < inst.items.size(); ++i) {
            const PlacedItem& it = inst.items[i];
            const QRectF& r = it.rect;
            if (r.bottom() <= cut + kEps) {
                head.items.push_back(it);
                head.innerBreaks.push_back(inst.innerBreaks[i]);
            } else if (r.top() >= cut - kEps) {
                PlacedItem t = it;
                t.rect.translate(0, -cut);
                tail.items.push_back(std::move(t));
                std::vector<double> br;
                for (double b : inst.innerBreaks[i])
                    br.push_back(b - cut);
                tail.innerBreaks.push_back(std::move(br));
            } else if (it.kind == Element::Kind::RichText) {
                PlacedItem h = it;
                // The head piece ends at the cut. It gets no line ends, because it is not split
                // again.
                h.rect.setBottom(cut);
                head.items.push_back(std::move(h));
                head.innerBreaks.emplace_back();
                PlacedItem t = it;
                // docOffset is where the piece starts within the document. A piece that already
                // starts 200 dots in, cut 300 dots below its top, leaves a tail starting at 500.
                t.docOffset = it.docOffset + (cut - r.top());
                t.rect = QRectF(r.left(), 0, r.width(), r.bottom() - cut);
                tail.items.push_back(std::move(t));
                std::vector<double> br;
                for (double b : inst.innerBreaks[i])
                    if (b > cut + kEps)
                        br.push_back(b - cut);
                tail.innerBreaks.push_back(std::move(br));
            } else {
                // Cannot be split: it stays whole on the first page.
                head.items.push_back(it);
                head.innerBreaks.emplace_back();
            }
        }
        return {std::move(head), std::move(tail)};
    }

    // Turns a band's elements into placed items for the current row. It evaluates texts, pictures
    // and rich text, resizes auto-height elements, then moves each element down by the growth of
    // the elements above it.
    BandInstance layoutBand(Band& band) {
        BandInstance inst;
        inst.name = band.name;
        inst.keepTogether = band.keepTogether;
        // The nominal edges are the designed rectangle in dots. growth is how much taller the item
        // became; it is negative when the item shrank. shift is how far the item moved down.
        struct Laid {
            PlacedItem item;
            std::vector<double> breaks; // relative to the item's top
            double nomTop, nomBottom, nomLeft, nomRight, growth, shift;
        };
        std::vector<Laid> laid;
        double maxNominalBottom = 0;
        for (Element& e : band.elements) {
            const QRectF nominal = toDots(e.rect);
            // Hidden elements still count here, so the designed space below the lowest element is
            // kept.
            maxNominalBottom = std::max(maxNominalBottom, nominal.bottom());
            if (!e.shown())
                continue;
            Laid l;
            l.nomTop = nominal.top();
            l.nomBottom = nominal.bottom();
            l.nomLeft = nominal.left();
            l.nomRight = nominal.right();
            l.growth = 0;
            l.shift = 0;
            PlacedItem& it = l.item;
            it.kind = e.kind;
            it.band = band.name;
            it.element = e.name;
            // x gets the left margin; y stays relative to the band's top.
            it.rect = nominal.translated(m_left, 0);
            it.color = e.color;
            switch (e.kind) {
            case Element::Kind::Text:
            case Element::Kind::PageNumber: {
                it.font = resolveFont(m_report, e.font);
                it.flags = int(e.alignment) | (e.wordWrap ? int(Qt::TextWordWrap) : 0);
                if (e.kind == Element::Kind::Text)
                    it.text = e.textFn ? e.textFn(m_ctx) : e.text;
                else
                    it.pageFn = e.pageFn;
                // The text is measured at the element's width with an almost unbounded height. An
                // empty text is measured as one space, so the item keeps one line's height. The
                // item may also shrink, which makes growth negative.
                if (e.autoHeight && e.kind == Element::Kind::Text) {
                    QFontMetricsF fm(it.font, layoutDevice());
                    const QRectF br = fm.boundingRect(QRectF(0, 0, it.rect.width(), 1e7), it.flags,
                                                      it.text.isEmpty() ? QStringLiteral(" ") : it.text);
                    l.growth = br.height() - it.rect.height();
                    it.rect.setHeight(br.height());
                }
                break;
            }
            case Element::Kind::RichText: {
                const QString html = e.htmlFn ? e.htmlFn(m_ctx) : e.html;
                auto doc = std::make_shared<QTextDocument>();
                // Laid out on the shared device at the element's width with no margin, so sizes
                // and line ends come out in dots.
                doc->documentLayout()->setPaintDevice(layoutDevice());
                doc->setDefaultFont(resolveFont(m_report, e.font));
                doc->setDocumentMargin(0);
                // Text that does not look like HTML is set as plain text, so markup-like
                // characters stay literal.
                if (Qt::mightBeRichText(html))
                    doc->setHtml(html);
                else
                    doc->setPlainText(html);
                doc->setTextWidth(it.rect.width());
                const double h = doc->size().height();
                if (e.autoHeight) {
                    l.growth = h - it.rect.height();
                    it.rect.setHeight(h);
                }
                // line ends, where the text may go on on the next page
                for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                    QTextLayout* tl = b.layout();
                    if (!tl)
                        continue;
                    const QPointF pos = doc->documentLayout()->blockBoundingRect(b).topLeft();
                    for (int li = 0; li < tl->lineCount(); ++li) {
                        const QTextLine line = tl->lineAt(li);
                        const double bottom = pos.y() + line.y() + line.height();
                        // Only line ends inside the item's height count. The last one equals the
                        // item's bottom, which bestBreak tries anyway.
                        if (bottom < it.rect.height() - kEps)
                            l.breaks.push_back(bottom);
                    }
                }
                // The document is shared, so both pieces of a split rich text draw from one
                // layout.
                it.doc = std::move(doc);
                break;
            }
            case Element::Kind::Picture: {
                QImage img = e.imageFn ? e.imageFn(m_ctx) : e.image;
                // A missing picture is not placed at all.
                if (img.isNull() || img.width() <= 0 || img.height() <= 0)
                    continue; // takes no room
                QSizeF size;
                if (e.ownSize) {
                    // A picture without a resolution counts as 96 dpi, so a picture 96 pixels wide
                    // is 25.4 mm wide.
                    const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
                    const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96 / 0.0254;
                    size = QSizeF(img.width() / dpmX * 1000.0, img.height() / dpmY * 1000.0); // mm
                    size = QSizeF(mmToDots(size.width()), mmToDots(size.height()));
                } else {
                    // The picture is fitted into the box keeping its aspect ratio, so 200×100
                    // pixels in a 1000×1000-dot box become 1000×500 dots.
                    size = QSizeF(img.width(), img.height()).scaled(it.rect.size(), Qt::KeepAspectRatio);
                }
                if (e.autoHeight) {
                    l.growth = size.height() - it.rect.height();
                    it.rect.setHeight(size.height());
                }
                // aligned within the box
                double x = it.rect.left();
                if (e.alignment & Qt::AlignRight)
                    x = it.rect.right() - size.width();
                else if (e.alignment & Qt::AlignHCenter)
                    x = it.rect.left() + (it.rect.width() - size.width()) / 2;
                // The rectangle becomes the picture's own size, not the designed box.
                it.rect = QRectF(QPointF(x, it.rect.top()), size);
                it.image = std::move(img);
                it.sharpPixels = e.sharpPixels;
                break;
            }
            case Element::Kind::Line:
            case Element::Kind::Box:
                it.penWidth = mmToDots(e.penWidth);
                it.fill = e.fill;
                break;
            }
            laid.push_back(std::move(l));
        }
        if (laid.empty()) {
            // With no shown element, an empty band or a fixed-height band keeps its designed
            // height. A band whose elements are all hidden takes no room.
            inst.height = (band.elements.empty() || band.fixedHeight) ? mmToDots(band.height) : 0;
            return inst;
        }
        // Elements move with the stretched or shrunk elements above them.
        std::vector<size_t> order(laid.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorting by top, stably for equal tops, means each element's shift is final before the
        // elements below it use it.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return laid[a].nomTop < laid[b].nomTop; });
        for (size_t oi = 0; oi < order.size(); ++oi) {
            Laid& e = laid[order[oi]];
            bool any = false;
            double s = 0;
            for (size_t pj = 0; pj < oi; ++pj) {
                const Laid& p = laid[order[pj]];
                // only what lies above it, not what stands beside it
                const bool overlaps = p.nomLeft < e.nomRight - kEps && e.nomLeft < p.nomRight - kEps;
                if (overlaps && p.nomBottom <= e.nomTop + kEps) {
                    // The shift is the largest shift plus growth among the overlapping elements
                    // above. For example, A at 0–100 grows by 50, so B below it at 120 shifts by
                    // 50. C below both gets max(50 + 0, 0 + 50) = 50.
                    s = any ? std::max(s, p.shift + p.growth) : p.shift + p.growth;
                    any = true;
                }
            }
            // An element above that shrank gives a negative shift, pulling this one up.
            e.shift = any ? s : 0;
            e.item.rect.translate(0, e.shift);
        }
        double bottom = 0;
        for (const Laid& l : laid)
            bottom = std::max(bottom, l.item.rect.bottom());
        // The designed space below the lowest element is kept under the grown content. A
        // fixed-height band ignores all growth.
        const double padding = std::max(0.0, mmToDots(band.height) - maxNominalBottom);
        inst.height = band.fixedHeight ? mmToDots(band.height) : bottom + padding;
        for (Laid& l : laid) {
            std::vector<double> br;
            for (double b : l.breaks)
                br.push_back(l.item.rect.top() + b);
            inst.items.push_back(std::move(l.item));
            inst.innerBreaks.push_back(std::move(br));
        }
        return inst;
    }

    Report& m_report;
    DataSource& m_data;
    RenderedReport& m_out;
    Context m_ctx;
    // Running totals by sum name, which elements read through m_ctx.sums.
    QHash<QString, double> m_sums;
    // Footer instances laid out at page start and waiting for finishPage.
    std::vector<BandInstance> m_footer;
    double m_left = 0, m_top = 0, m_bottom = 0;
    // m_y is the next free y in the body. m_bodyTop lies under the page headers and m_bodyBottom
    // above the footers.
    double m_y = 0, m_bodyTop = 0, m_bodyBottom = 0;
    // An empty body is never left behind for a new page.
    bool m_bodyUsed = false;
    // The page on which the current newPage group began, used for pageInGroup.
    int m_groupPageStart = 1;
};

RenderedReport RenderedReport::fromPages(std::vector<Page> pages, const QSizeF& pageSizeMm) {
    RenderedReport out;
    out.m_pages = std::move(pages);
    out.m_pageSize = pageSizeMm;
    return out;
}

RenderedReport render(Report& report, DataSource& data) {
    RenderedReport out;
    QHash<QString, QVariant> vars;
    // Passes are clamped to 1 or 2, so 0 becomes 1 and 5 becomes 2. The second pass sees the first
    // pass's page count and whatever the first pass left in vars.
    const int passes = std::clamp(report.passes, 1, 2);
    int prev = 0;
    for (int pass = 1; pass <= passes; ++pass) {
        Paginator p(report, data, out, pass, passes, prev, vars);
        p.run();
        prev = out.pageCount();
    }
    out.m_passes = passes;
    return out;
}

// ---------------------------------------------------------------- painting

namespace {

// The dark pixels of a picture as filled squares: one path of the runs of
// each row, filled once without antialiasing, so that neighbouring squares
// meet without a hairline between them.
void paintSharpPixels(QPainter& painter, const QRectF& rect, const QImage& image) {
    // Gray values below 128 count as dark. Each run of dark pixels in a row becomes one rectangle,
    // scaled by sx and sy from pixels to the target.
    const QImage grau = image.convertToFormat(QImage::Format_Grayscale8);
    const double sx = rect.width() / grau.width();
    const double sy = rect.height() / grau.height();
    QPainterPath pfad;
    pfad.setFillRule(Qt::WindingFill);
    for (int y = 0; y < grau.height(); ++y) {
        const uchar* zeile = grau.constScanLine(y);
        for (int x = 0; x < grau.width();) {
            if (zeile[x] >= 128) {
                ++x;
                continue;
            }
            const int anfang = x;
            while (x < grau.width() && zeile[x] < 128)
                ++x;
            pfad.addRect(QRectF(rect.left() + anfang * sx, rect.top() + y * sy, (x - anfang) * sx, sy));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.fillPath(pfad, Qt::black);
    painter.restore();
}

} // namespace

void RenderedReport::paintPage(int index, QPainter& painter) const {
    QPaintDevice* dev = painter.device();
    if (!dev)
        return;
    // The page fills the whole device.
    paintPage(index, painter, QRectF(0, 0, dev->width(), dev->height()));
}

void RenderedReport::paintPage(int index, QPainter& painter, const QRectF& target) const {
    // Out-of-range indices paint nothing.
    if (index < 0 || index >= pageCount())
        return;
    const double w = mmToDots(m_pageSize.width());
    const double h = mmToDots(m_pageSize.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(target.topLeft());
    // The page's size in dots is mapped onto target, so the same pages paint at any resolution.
    painter.scale(target.width() / w, target.height() / h);
    for (const PlacedItem& it : m_pages[index].items) {
        switch (it.kind) {
        case Element::Kind::Text:
        case Element::Kind::PageNumber: {
            // Page numbers are formatted only now, when the page index and the total are known.
            const QString t = it.kind == Element::Kind::Text ? it.text : itemText(it, index);
            if (t.isEmpty())
                break;
            painter.setFont(it.font);
            painter.setPen(it.color);
            painter.drawText(it.rect, it.flags, t);
            break;
        }
        case Element::Kind::RichText: {
            if (!it.doc)
                break;
            painter.save();
            // The document is shifted up by docOffset and clipped to the piece, so a continued
            // piece shows only its own slice.
            painter.translate(it.rect.left(), it.rect.top() - it.docOffset);
            const QRectF clip(0, it.docOffset, it.rect.width(), it.rect.height());
            QAbstractTextDocumentLayout::PaintContext pc;
            pc.clip = clip;
            pc.palette.setColor(QPalette::Text, it.color);
            painter.setClipRect(clip);
            it.doc->documentLayout()->draw(&painter, pc);
            painter.restore();
            break;
        }
        case Element::Kind::Picture:
            if (it.sharpPixels)
                paintSharpPixels(painter, it.rect, it.image);
            else
                painter.drawImage(it.rect, it.image);
            break;
        case Element::Kind::Line: {
            QPen pen(it.color, it.penWidth);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            const QRectF& r = it.rect;
            // A flat rectangle draws a horizontal line, a narrow one a vertical line, and anything
            // else the diagonal from top left to bottom right.
            if (r.height() <= kEps)
                painter.drawLine(r.topLeft(), r.topRight());
            else if (r.width() <= kEps)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            else
                painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case Element::Kind::Box:
            // A width of 0 means no pen, and a fill that is not a valid colour means no brush. The
            // brush is reset so that later items are not filled.
            painter.setPen(it.penWidth > 0 ? QPen(it.color, it.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(it.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    painter.restore();
}

// Pictures, lines and boxes give empty text.
QString RenderedReport::itemText(const PlacedItem& it, int index) const {
    switch (it.kind) {
    case Element::Kind::Text:
        return it.text;
    case Element::Kind::PageNumber:
        return it.pageFn ? it.pageFn(index + 1, pageCount()) : QString();
    case Element::Kind::RichText: {
        if (!it.doc)
            return {};
        // An unsplit rich text gives its whole plain text. A piece gives only the lines whose
        // middle falls in its half-open slice, so each line is counted in exactly one piece.
        if (it.docOffset <= 0 && it.rect.height() + kEps >= it.doc->size().height())
            return it.doc->toPlainText();
        // only the lines of this piece
        QStringList lines;
        for (QTextBlock b = it.doc->begin(); b.isValid(); b = b.next()) {
            QTextLayout* tl = b.layout();
            const QPointF pos = it.doc->documentLayout()->blockBoundingRect(b).topLeft();
            for (int li = 0; tl && li < tl->lineCount(); ++li) {
                const QTextLine line = tl->lineAt(li);
                const double mid = pos.y() + line.y() + line.height() / 2;
                if (mid >= it.docOffset && mid < it.docOffset + it.rect.height())
                    lines << b.text().mid(line.textStart(), line.textLength());
            }
        }
        return lines.join(u'\n');
    }
    default:
        return {};
    }
}

QStringList RenderedReport::pageTexts(int index) const {
    QStringList out;
    if (index < 0 || index >= pageCount())
        return out;
    // Texts are returned in placement order, with empty ones skipped.
    for (const PlacedItem& it : m_pages[index].items) {
        const QString t = itemText(it, index);
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

QStringList RenderedReport::pageBands(int index) const {
    if (index < 0 || index >= pageCount())
        return {};
    return m_pages[index].bands;
}

QString RenderedReport::elementText(int index, const QString& element) const {
    if (index < 0 || index >= pageCount())
        return {};
    // If a band printed more than once on the page holds the element, its first occurrence is
    // used.
    for (const PlacedItem& it : m_pages[index].items)
        if (it.element.compare(element, Qt::CaseInsensitive) == 0)
            return itemText(it, index);
    return {};
}

QRectF RenderedReport::elementRectMm(int index, const QString& element) const {
    if (index < 0 || index >= pageCount())
        return {};
    // The x includes the left margin, and y is measured from the page top.
    for (const PlacedItem& it : m_pages[index].items)
        if (it.element.compare(element, Qt::CaseInsensitive) == 0)
            return QRectF(dotsToMm(it.rect.x()), dotsToMm(it.rect.y()), dotsToMm(it.rect.width()),
                          dotsToMm(it.rect.height()));
    return {};
}

} // namespace zelvano::report
