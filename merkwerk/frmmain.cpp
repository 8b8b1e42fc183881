#include "frmmain.h"

#include "dateien.h"
#include "frmmessages.h"
#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"
#include "plattform/twips.h"
#include "programm.h"
#include "statusleiste.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmMain::frmMain(Programm& p, frmMessages& meldungen) : m_p(p), m_meldungen(meldungen)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Merkwerk"));
    auto* zentrum = new QWidget(this);
    auto* spalte = new QVBoxLayout(zentrum);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* picFormular = new QWidget(zentrum);
    picFormular->setObjectName(QStringLiteral("picFormular"));
    spalte->addWidget(picFormular, 1);
    m_status = new Statusleiste(m_p.abbruch, zentrum);
    spalte->addWidget(m_status);
    setCentralWidget(zentrum);

    m_p.kartei.datenbankAnzeigen = [this](const QString& t) { m_status->DatenbankSetzen(t); };
    m_p.kartei.meldungSetzen = [this](const QString& t) { MeldungSetzen(t); };
    MenuesAufbauen();
}

void frmMain::MenuesAufbauen()
{
    QMenu* merkwerk = menuBar()->addMenu(QStringLiteral("&Merkwerk"));
    QMenu* kartei = merkwerk->addMenu(QStringLiteral("&Kartei"));
    kartei->setObjectName(QStringLiteral("mnuDatenbank"));
    QAction* standard = kartei->addAction(QStringLiteral("Als &Standard festlegen"));
    connect(standard, &QAction::triggered, this, [this] { AlsStandardFestlegen(m_p.kartei); });
    merkwerk->addSeparator();
    QAction* beenden = merkwerk->addAction(QStringLiteral("&Beenden"));
    beenden->setObjectName(QStringLiteral("mnuBeenden"));
    connect(beenden, &QAction::triggered, this, &QWidget::close);

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    QAction* info = hilfe->addAction(QStringLiteral("&Info"));
    info->setObjectName(QStringLiteral("mnuInfo"));
    connect(info, &QAction::triggered, this, &frmMain::Info);
}

void frmMain::Info()
{
    m_meldungen.infoOK()->show();
    m_meldungen.PanelZeigen(frmMessages::PanelInfo);
}

void frmMain::MeldungSetzen(const QString& text) { m_status->MeldungSetzen(text); }

void frmMain::AnzahlAnzeigen() { m_status->AnzahlSetzen(AnzahlText(0, 0)); }

bool frmMain::Starten(const QString& arbeitsordner)
{
    m_p.starten = true;
    m_p.kartei.programmordner = OrdnerNormalisieren(arbeitsordner);
    if (!KarteiBeimStartOeffnen(m_p.kartei)) return false;

    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        setGeometry(r.left(), r.top(), r.width(), r.height() - TwipsNachPixel(420, this));
    }
    m_meldungen.hide();
    m_meldungen.BezugSetzen(this);
    showNormal();
    m_meldungen.InfoEinblenden(1);
    AnzahlAnzeigen();
    m_p.starten = false;
    return true;
}

void frmMain::closeEvent(QCloseEvent* e)
{
    if (m_beendet) {
        e->accept();
        return;
    }
    if (!dienste().dialoge->Frage(QStringLiteral("Programm beenden?"), Symbol::Keins)) {
        e->ignore();
        return;
    }
    Beenden();
    e->accept();
}

void frmMain::Beenden()
{
    MeldungSetzen(QStringLiteral("Programm wird beendet... ") + QStringLiteral("Bitte warten..."));
    KarteiSchliessen(m_p.kartei);
    m_meldungen.InfoEinblenden(1);
    m_beendet = true;
    m_meldungen.close();
    QApplication::quit();
}
