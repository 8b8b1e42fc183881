/*
 * Builds a file chooser panel whose behaviour per purpose comes from registered modes.
 * DateiauswahlZeigen picks a mode, fills the filter box, shows the start folder through
 * OrdnerSetzen and OrdnerZeigen, and lists the matching files through MusterSetzen and
 * DateienZeigen. m_fuellen is set while the code itself refills the lists or the filter box, so
 * the handlers that react to user choices stay quiet then. OK checks the typed name with
 * DateinamePruefen and hands a Dateiwahl to the mode's ok hook, or calls its fehlgeschlagen hook;
 * Abbrechen calls the mode's abbrechen hook; both call the holder's schliessen hook first.
 */
#include "dateiauswahl.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/twips.h"
#include "plattform/dialoge.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int kBreite = 4380;
constexpr int kHoehe = 4560;

// Places a label of fixed height 240 at the given spot; eltern owns it, so the returned pointer
// need not be kept.
QLabel* Beschriftung(const QString& text, QWidget* eltern, int links, int oben, int breite) {
    auto* l = new QLabel(text, eltern);
    TwipsSetzen(l, links, oben, breite, 240);
    return l;
}

// Name filters for the file list. "*.*" means every file, as it always did,
// also one without a dot in its name.
QStringList Namensfilter(const QString& muster) {
    // Example: " *.txt; *.*" gives the filters "*.txt" and "*"; an empty or all-blank pattern
    // gives the single filter "*".
    QStringList filter;
    for (QString teil : muster.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        teil = teil.trimmed();
        if (teil == QLatin1String("*.*")) teil = QStringLiteral("*");
        if (!teil.isEmpty()) filter << teil;
    }
    if (filter.isEmpty()) filter << QStringLiteral("*");
    return filter;
}

// An empty path counts as no folder.
bool IstOrdner(const QString& pfad) {
    return !pfad.isEmpty() && QFileInfo(pfad).isDir();
}

} // namespace

// Example: "Datenbank-Dateien (*.mdb)" gives "*.mdb"; a text lacking "(" or ")", or whose first
// ")" comes before its first "(", gives "*.*".
QString FilterMuster(const QString& filter) {
    const qsizetype auf = filter.indexOf(QLatin1Char('('));
    const qsizetype zu = filter.indexOf(QLatin1Char(')'));
    if (auf < 0 || zu < 0 || zu < auf) return QStringLiteral("*.*");
    return filter.mid(auf + 1, zu - auf - 1);
}

bool DateinamePruefen(QString& name, const QString& muster) {
    // The default extension is what follows the pattern's first dot: "*.mdb" gives "mdb", "*.*"
    // gives "*", which is cleared, and a pattern without a dot gives none.
    QString standard;
    if (const qsizetype punkt = muster.indexOf(QLatin1Char('.')); punkt >= 0)
        standard = muster.mid(punkt + 1);
    if (standard == QLatin1String("*")) standard.clear();

    const QString n = name.trimmed();
    QString basis = n;
    QString endung = standard;
    // Only the first dot splits. Example with pattern "*.mdb": "kartei" becomes "kartei.mdb",
    // "brief.txt" keeps "txt", and "langername.txt" is refused for its 10-character base.
    if (const qsizetype punkt = n.indexOf(QLatin1Char('.')); punkt >= 0) {
        basis = n.left(punkt);
        endung = n.mid(punkt + 1);
    }
    // A separator would make the name a path into another folder.
    const bool gueltig = !basis.isEmpty() && basis.size() <= 8 && endung.size() <= 3 &&
                         !n.contains(QLatin1Char('/')) && !n.contains(QChar(0));
    // OK writes the emptied name back into the name box.
    if (!gueltig) {
        dienste().dialoge->Meldung(QStringLiteral("Ungültiger Dateiname!"));
        name.clear();
        return false;
    }
    // Without an extension the name stays as it is: here "kartei." would be
    // another file than "kartei".
    name = endung.isEmpty() ? basis : basis + QLatin1Char('.') + endung;
    return true;
}

// Asks only when something exists at the path; the answer of the Frage dialog is returned as it
// is.
bool UeberschreibenFragen(const QString& pfad) {
    if (!QFileInfo::exists(pfad)) return true;
    return dienste().dialoge->Frage(QStringLiteral("Datei: '") + pfad +
                                    QStringLiteral("' existiert bereits! Soll die Datei "
                                                   "überschrieben werden?"));
}

// Lays out every control at a fixed place through TwipsSetzen; each control's object name equals
// its member's name.
Dateiauswahl::Dateiauswahl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic5"));
    TwipsSetzen(this, 0, 0, kBreite, kHoehe);

    Beschriftung(QStringLiteral("Dateiname"), this, 120, 120, 1500);
    txtDatei = new QLineEdit(this);
    txtDatei->setObjectName(QStringLiteral("txtDatei"));
    TwipsSetzen(txtDatei, 120, 360, 1530, 285);

    fil = new QListWidget(this);
    fil->setObjectName(QStringLiteral("fil"));
    TwipsSetzen(fil, 150, 720, 1500, 2790);

    Beschriftung(QStringLiteral("Verzeichnis"), this, 1800, 120, 2400);
    lblPfad = new QLabel(this);
    lblPfad->setObjectName(QStringLiteral("lblPfad"));
    TwipsSetzen(lblPfad, 1800, 420, 2400, 240);

    // Without drive letters there is no drive list; the folder list takes
    // its room.
    vrz = new QListWidget(this);
    vrz->setObjectName(QStringLiteral("vrz"));
    TwipsSetzen(vrz, 1800, 720, 2400, 2790);

    Beschriftung(QStringLiteral("Filter"), this, 120, 3690, 450);
    cboFilter = new QComboBox(this);
    cboFilter->setObjectName(QStringLiteral("cboFilter"));
    TwipsSetzen(cboFilter, 570, 3630, 3630, 315);

    cmdDatei[0] = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdDatei[0]->setObjectName(QStringLiteral("cmdDatei0"));
    TwipsSetzen(cmdDatei[0], 1980, 4080, 1080, 375);
    cmdDatei[1] = new QPushButton(QStringLiteral("OK"), this);
    cmdDatei[1]->setObjectName(QStringLiteral("cmdDatei1"));
    TwipsSetzen(cmdDatei[1], 3120, 4080, 1080, 375);

    connect(cmdDatei[0], &QPushButton::clicked, this, &Dateiauswahl::Abbrechen);
    connect(cmdDatei[1], &QPushButton::clicked, this, &Dateiauswahl::OK);
    // A filter the user picks re-reads the file list; changes while the box is cleared or filled
    // are skipped, as is index -1, which an emptied box reports.
    connect(cboFilter, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_fuellen && i >= 0) MusterSetzen(cboFilter->itemText(i));
    });
    connect(vrz, &QListWidget::itemDoubleClicked, this, &Dateiauswahl::OrdnerGewaehlt);
    // Picking a file copies its name into the name box, but not while a refill of the list runs.
    connect(fil, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!m_fuellen && item) txtDatei->setText(item->text());
    });
    // A double click always fills in the name; it acts as OK only when doppelklickIstOK is set.
    connect(fil, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        txtDatei->setText(item->text());
        if (doppelklickIstOK) OK();
    });
    connect(txtDatei, &QLineEdit::returnPressed, this, [this] {
        if (doppelklickIstOK) OK();
    });
    // Escape anywhere on the panel cancels, Enter in the lists opens.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDatei, fil, vrz, cboFilter, cmdDatei[0], cmdDatei[1]})
        w->installEventFilter(this);
}

// A mode registered again under the same name replaces the earlier one.
void Dateiauswahl::ModusSetzen(const QString& name, Dateiauswahlmodus modus) {
    m_modi[name] = std::move(modus);
}

// An unknown mode name does nothing, and the panel keeps its previous mode.
void Dateiauswahl::DateiauswahlZeigen(const QString& modus) {
    const auto it = m_modi.find(modus);
    if (it == m_modi.end()) return;
    m_modus = modus;
    const Dateiauswahlmodus& m = it->second;

    // Order matters. The filter box first holds only the mode's filter, and OrdnerSetzen lists the
    // files with the previous pattern. The all-files entry is then added and index 0 chosen, both
    // while m_fuellen blocks the handler. The closing MusterSetzen lists the files once more with
    // the mode's own pattern.
    m_fuellen = true;
    cboFilter->clear();
    window()->setWindowTitle(m.titel);
    // Without a name hook the name box keeps what it held.
    if (m.name) txtDatei->setText(m.name());
    cboFilter->addItem(m.ersterFilter);
    m_fuellen = false;
    // Without a start folder hook the empty path sends OrdnerSetzen to the fallback folder.
    OrdnerSetzen(m.startordner ? m.startordner() : QString());
    m_fuellen = true;
    cboFilter->setCurrentIndex(0);
    cboFilter->addItem(AlleDateienFilter);
    m_fuellen = false;
    MusterSetzen(m.ersterFilter);

    if (zeigen)
        zeigen();
    else
        show();
    // The chooser is opened from another window and takes the keyboard;
    // without a window manager nothing else would hand it over.
    window()->activateWindow();
    cmdDatei[0]->setFocus();
}

// Falls back in two steps: the holder's ersatzordner when it names an existing folder, else the
// process's current folder.
void Dateiauswahl::OrdnerSetzen(const QString& ordner) {
    if (IstOrdner(ordner)) {
        OrdnerZeigen(ordner);
        return;
    }
    QString ersatz = ersatzordner ? ersatzordner() : QString();
    if (!IstOrdner(ersatz)) ersatz = QDir::currentPath();
    OrdnerZeigen(ersatz);
}

void Dateiauswahl::OrdnerZeigen(const QString& ordner) {
    // Example: "/home/a/../b/" becomes "/home/b"; a relative folder is first made absolute against
    // the current folder.
    m_ordner = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());

    // The folder list shows the way down from the root, the current folder
    // open, and its sub-folders below it.
    m_fuellen = true;
    vrz->clear();
    // Example for "/home/b": the entries "/", "  home" and "    b" with the open icon, then each
    // sub-folder of b indented six spaces with the closed icon. Every entry keeps its full path in
    // Qt::UserRole for OrdnerGewaehlt.
    QStringList teile = m_ordner.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QIcon offen = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon zu = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QString pfad = QStringLiteral("/");
    auto eintrag = [this](const QString& text, const QString& pfad, int tiefe,
                          const QIcon& symbol) {
        auto* item = new QListWidgetItem(symbol, QString(tiefe * 2, QLatin1Char(' ')) + text, vrz);
        item->setData(Qt::UserRole, pfad);
        return item;
    };
    QListWidgetItem* aktuell = eintrag(QStringLiteral("/"), pfad, 0, offen);
    for (int i = 0; i < teile.size(); ++i) {
        // cleanPath removes the double slash after the root: "/" + "/" + "home" becomes "/home".
        pfad = QDir::cleanPath(pfad + QLatin1Char('/') + teile[i]);
        aktuell = eintrag(teile[i], pfad, i + 1, offen);
    }
    const QStringList unter =
        QDir(m_ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& u : unter)
        eintrag(u, QDir::cleanPath(m_ordner + QLatin1Char('/') + u), int(teile.size()) + 1, zu);
    // The current folder is the last entry of the way down; for the root alone it is "/".
    vrz->setCurrentItem(aktuell);
    m_fuellen = false;

    lblPfad->setToolTip(m_ordner);
    // The path is cut from the left to fit the label's width, so the current folder's own name
    // stays visible; the tooltip holds the whole path.
    lblPfad->setText(lblPfad->fontMetrics().elidedText(m_ordner, Qt::ElideLeft, lblPfad->width()));
    DateienZeigen();
}

void Dateiauswahl::MusterSetzen(const QString& filter) {
    m_muster = FilterMuster(filter);
    DateienZeigen();
}

// Lists only files, no folders, sorted by name regardless of case; with no folder set the list
// stays empty.
void Dateiauswahl::DateienZeigen() {
    m_fuellen = true;
    fil->clear();
    if (!m_ordner.isEmpty()) {
        fil->addItems(QDir(m_ordner).entryList(Namensfilter(m_muster), QDir::Files,
                                               QDir::Name | QDir::IgnoreCase));
    }
    m_fuellen = false;
}

// A folder removed since the list was built is ignored.
void Dateiauswahl::OrdnerGewaehlt(QListWidgetItem* item) {
    if (!item) return;
    const QString pfad = item->data(Qt::UserRole).toString();
    if (IstOrdner(pfad)) OrdnerZeigen(pfad);
}

// schliessen runs first, even when no mode is set or the name is refused.
void Dateiauswahl::OK() {
    if (schliessen) schliessen();
    const auto it = m_modi.find(m_modus);
    if (it == m_modi.end()) return;
    const Dateiauswahlmodus& m = it->second;

    Dateiwahl w;
    // A trailing "/" lets the name be appended directly; the root "/" already has one.
    w.ordner = m_ordner.endsWith(QLatin1Char('/')) ? m_ordner : m_ordner + QLatin1Char('/');
    w.name = txtDatei->text();
    const bool gueltig = DateinamePruefen(w.name, m_muster);
    // The box shows the checked name, or is emptied when the name was refused.
    txtDatei->setText(w.name);
    if (!gueltig || !IstOrdner(w.ordner)) {
        if (m.fehlgeschlagen) m.fehlgeschlagen();
        return;
    }
    w.pfad = w.ordner + w.name;
    const QFileInfo info(w.pfad);
    // A folder of that name does not count as an existing file.
    w.vorhanden = info.exists() && !info.isDir();
    if (m.ok) m.ok(w);
}

void Dateiauswahl::Abbrechen() {
    if (schliessen) schliessen();
    const auto it = m_modi.find(m_modus);
    if (it != m_modi.end() && it->second.abbrechen) it->second.abbrechen();
}

// Handles key presses of the controls registered in the constructor. Handled keys are consumed;
// every other event goes on to QWidget.
bool Dateiauswahl::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        const bool eingabe = taste == Qt::Key_Return || taste == Qt::Key_Enter;
        if (eingabe && o == vrz) {
            OrdnerGewaehlt(vrz->currentItem());
            return true;
        }
        if (eingabe && o == fil && fil->currentItem()) {
            txtDatei->setText(fil->currentItem()->text());
            if (doppelklickIstOK) OK();
            return true;
        }
        if (taste == Qt::Key_Escape) {
            Abbrechen();
            return true;
        }
        // F1 is handled only when the holder set hilfeZeigen; without a known mode an empty page
        // is passed.
        if (taste == Qt::Key_F1 && hilfeZeigen) {
            const auto it = m_modi.find(m_modus);
            hilfeZeigen(it != m_modi.end() ? it->second.hilfe : QString());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
