// The modifier dialog's state without a window: the selection rules, the required counts and
// their looks, the quick notes, the quantity, the prices it shows and the answer it gives, and
// how an opening follows the flow controller it was opened for.
#include "screens/kiosk_modifier_dialog_state.h"

#include "controllers/kiosk_flow_controller.h"

#include "client_rig.h"
#include "qorva_sound_cue.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace qorva;
using namespace qorva::testing;

namespace {

// Builds one option that belongs to the group named in its groupId. The id and the groupId are
// separate fields, and the tests on shared ids rely on that.
ProductModifier option(const QString& group, const char* id, double delta = 0, bool isDefault = false) {
    ProductModifier m;
    m.id = QString::fromLatin1(id);
    m.groupId = group;
    m.name = QStringLiteral("Option ") + m.id;
    m.priceDelta = delta;
    m.isDefault = isDefault;
    return m;
}

// A group "id" of options "id.a", "id.b", ... of its own group id; `defaults` names the default
// ones by letter.
ModifierGroup group(const char* id, qint64 min, bool required, qint64 max, int options = 3,
                    const QString& defaults = {}) {
    // The minimum, the required flag and the maximum are set independently because the required
    // count is worked out from all three. A maximum of 0 means no limit.
    ModifierGroup g;
    g.id = QString::fromLatin1(id);
    g.name = QStringLiteral("Groupe ") + g.id;
    g.minSelections = min;
    g.isRequired = required;
    g.maxSelections = max;
    for (int i = 0; i < options; ++i) {
        const QByteArray name(1, static_cast<char>('a' + i));
        const QByteArray optionId = g.id.toLatin1() + '.' + name;
        // Defaults are looked up by letter: with four options, "abd" marks a, b and d as default
        // and leaves c out.
        g.modifiers.push_back(option(g.id, optionId.constData(), 0, defaults.contains(QChar(u'a' + i))));
    }
    return g;
}

// A dish with a known id and a round price, so that expected totals can be worked out by hand.
Product dish(double price = 12) {
    Product p;
    p.id = 7;
    p.label = QStringLiteral("Tajine d'agneau");
    p.category = QStringLiteral("Plats");
    p.priceTtc = price;
    return p;
}

// The chosen options' ids in order; an option whose id does not name its group as "group/id".
QStringList chosen(const KioskModifierDialogState& s) {
    // The order is the order of choosing, with the defaults first, and not the order in which the
    // groups offer their options. Several expectations below depend on it.
    QStringList ids;
    for (const ProductModifier& m : s.selectedModifiers())
        ids << (m.id.startsWith(m.groupId + u'.') ? m.id : m.groupId + u'/' + m.id);
    return ids;
}

// Lists the groups whose required count is not reached yet, by id.
QStringList missing(const KioskModifierDialogState& s) {
    QStringList ids;
    for (const ModifierGroup& g : s._missingRequiredGroups())
        ids << g.id;
    return ids;
}

using Groups = std::vector<ModifierGroup>;
using Taps = QList<QPair<int, int>>;
using ControllerOp = std::function<void(std::unique_ptr<KioskFlowController>&)>;

} // namespace

// The tables pass these types through QVariant, which needs the declarations. The aliases give the
// macro a single name to work with. Taps needs none, as Qt derives the meta type of its own list
// and pair templates.
Q_DECLARE_METATYPE(Groups)
Q_DECLARE_METATYPE(ModifierGroup)
Q_DECLARE_METATYPE(ControllerOp)

class TestKioskModifierDialogState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ------------------------------------------------------------------ selection

    void toggleRules_data() {
        // A tap is a pair of group index and option index, played in order after begin() has
        // chosen the defaults. The row then gives the options chosen and the groups still short of
        // their required count.
        QTest::addColumn<Groups>("groups");
        QTest::addColumn<Taps>("taps");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("missing");

        const Groups requiredSingle{group("cuisson", 1, true, 1, 3, QStringLiteral("b"))};
        QTest::newRow("required single starts on its default")
            << requiredSingle << Taps{} << QStringList{"cuisson.b"} << QStringList{};
        // In a single-choice group a tap on another option replaces the choice; the customer need
        // not take the old one off first.
        QTest::newRow("another option moves the choice")
            << requiredSingle << Taps{{0, 0}} << QStringList{"cuisson.a"} << QStringList{};
        // Tapping the chosen option again changes nothing in a required group. If it cleared the
        // choice, a satisfied group would become missing again.
        QTest::newRow("the chosen option of a required group stays")
            << requiredSingle << Taps{{0, 1}, {0, 1}} << QStringList{"cuisson.b"} << QStringList{};

        // Without a requirement, an empty choice is valid, so the same second tap takes the option
        // off.
        const Groups optionalSingle{group("sauce", 0, false, 1)};
        QTest::newRow("the chosen option of an optional group clears it")
            << optionalSingle << Taps{{0, 2}, {0, 2}} << QStringList{} << QStringList{};
        QTest::newRow("optional single replaces")
            << optionalSingle << Taps{{0, 2}, {0, 0}} << QStringList{"sauce.a"} << QStringList{};

        const Groups two{group("extras", 0, false, 2)};
        // Options c and a fill the two places, and the tap on b is dropped. A full multiple-choice
        // group does not push out an earlier choice as a single-choice group does.
        QTest::newRow("multiple up to its maximum, a third tap ignored")
            << two << Taps{{0, 2}, {0, 0}, {0, 1}} << QStringList{"extras.c", "extras.a"} << QStringList{};
        // Taking a off frees a place, which c then takes. The survivors keep their order, so b
        // comes first.
        QTest::newRow("a chosen option comes off") << two << Taps{{0, 0}, {0, 1}, {0, 0}, {0, 2}}
                                                   << QStringList{"extras.b", "extras.c"} << QStringList{};
        QTest::newRow("no maximum takes every option")
            << Groups{group("extras", 0, false, 0, 4)} << Taps{{0, 3}, {0, 1}, {0, 0}, {0, 2}}
            << QStringList{"extras.d", "extras.b", "extras.a", "extras.c"} << QStringList{};

        // Defaults are taken in the order of the options until the maximum is reached: a and b
        // fit, d is left out.
        QTest::newRow("defaults: at most the maximum")
            << Groups{group("x", 0, false, 2, 4, QStringLiteral("abd"))} << Taps{}
            << QStringList{"x.a", "x.b"} << QStringList{};
        // With a maximum of 1 the first default, b, is kept; a later one does not replace it as a
        // tap would.
        QTest::newRow("defaults: single choice takes the first")
            << Groups{group("x", 1, false, 1, 3, QStringLiteral("bc"))} << Taps{} << QStringList{"x.b"}
            << QStringList{};
        QTest::newRow("defaults: no maximum takes them all")
            << Groups{group("x", 0, false, 0, 4, QStringLiteral("acd"))} << Taps{}
            << QStringList{"x.a", "x.c", "x.d"} << QStringList{};

        // The flag with a minimum of 0 asks for one choice, so "r" is missing. Group "o" has
        // neither and is not listed.
        QTest::newRow("required counts: flag alone asks one")
            << Groups{group("r", 0, true, 3), group("o", 0, false, 3)} << Taps{} << QStringList{}
            << QStringList{"r"};
        // Group m has one choice of two and is missing although its flag is off, while n has
        // reached two. A positive minimum is a requirement by itself.
        QTest::newRow("required counts: minimum 2 asks two, whatever the flag")
            << Groups{group("m", 2, false, 3), group("n", 2, true, 3)} << Taps{{0, 0}, {1, 0}, {1, 1}}
            << QStringList{"m.a", "n.a", "n.b"} << QStringList{"m"};
        // The minimum of 3 cannot be reached with a maximum of 2, so two choices satisfy the
        // group. Without the cap the dialog could never be confirmed.
        QTest::newRow("required counts: capped at the maximum")
            << Groups{group("m", 3, true, 2, 4)} << Taps{{0, 0}, {0, 1}} << QStringList{"m.a", "m.b"}
            << QStringList{};
        // The same holds when fewer options are offered than the minimum asks for: 4 becomes 2.
        QTest::newRow("required counts: capped at the options offered")
            << Groups{group("m", 4, true, 0, 2)} << Taps{{0, 1}, {0, 0}} << QStringList{"m.b", "m.a"}
            << QStringList{};

        // The same option id in two groups: a chip is chosen by id, a group's count by group id.
        Groups shared{group("A", 0, false, 0, 1), group("B", 0, false, 1, 1)};
        // Just the id changes; the option's groupId still names its own group. That leaves two
        // options alike by id and distinct by group.
        shared[0].modifiers[0].id = QStringLiteral("x");
        shared[1].modifiers[0].id = QStringLiteral("x");
        // The tap on B finds "x" already chosen by id, so it acts as a second tap on an optional
        // single choice and clears what is chosen in group B. Nothing there belongs to B, so the
        // choice made through A stays.
        QTest::newRow("same id in two groups: the second tap clears nothing of the first")
            << shared << Taps{{0, 0}, {1, 0}} << QStringList{"A/x"} << QStringList{};
        QTest::newRow("same id in two groups: a multiple-choice tap removes it everywhere")
            << shared << Taps{{0, 0}, {0, 0}} << QStringList{} << QStringList{};
        Groups sharedRequired = shared;
        // With B required, its chip appears chosen because of A's "x", but the choice carries
        // group id A, so B still counts none and remains missing.
        sharedRequired[1].isRequired = true;
        QTest::newRow("same id in two groups: counted only for its own group")
            << sharedRequired << Taps{{0, 0}} << QStringList{"A/x"} << QStringList{"B"};
    }
    void toggleRules() {
        QFETCH(Groups, groups);
        QFETCH(Taps, taps);
        QFETCH(QStringList, selected);
        // This local hides the helper of the same name, which is why the comparison below calls
        // ::missing.
        QFETCH(QStringList, missing);
        // The recorder collects the sound cues played during the test. The expected list has one
        // click per tap, so begin() itself must stay silent.
        QorvaSoundCueRecorder cues;
        KioskModifierDialogState s;
        s.begin({.product = dish(), .groups = groups});
        for (const auto& [g, m] : taps)
            s.toggleModifier(g, m);
        QCOMPARE(chosen(s), selected);
        QCOMPARE(::missing(s), missing);
        // Every tap clicks, the ignored one included.
        QCOMPARE(cues.cueNames(), QStringList(taps.size(), QStringLiteral("click")));
    }

    // A chip's selected state is looked up by option id alone. One tap in group A therefore lights
    // the chip in B too, although B counts no choice of its own.
    void sameIdShowsChosenInBothGroups() {
        Groups groups{group("A", 0, false, 0, 1), group("B", 0, false, 1, 1)};
        groups[0].modifiers[0].id = QStringLiteral("x");
        groups[1].modifiers[0].id = QStringLiteral("x");
        KioskModifierDialogState s;
        s.begin({.product = dish(), .groups = groups});
        s.toggleModifier(0, 0);
        QCOMPARE(s.optionsModel(0)->value(0, "selected").toBool(), true);
        QCOMPARE(s.optionsModel(1)->value(0, "selected").toBool(), true);
    }

    // The count starts from the minimum when that is positive, or from 1 when just the flag is
    // set, and is then capped twice: by the maximum if there is one, and by the number of options.
    // A minimum of 5 without a maximum on three options gives 3.
    void requiredCount_data() {
        QTest::addColumn<qint64>("min");
        QTest::addColumn<bool>("required");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("count");
        QTest::newRow("optional") << qint64(0) << false << qint64(1) << 3 << 0;
        QTest::newRow("flag only") << qint64(0) << true << qint64(3) << 3 << 1;
        // A negative minimum is treated as no minimum, which leaves the flag to ask for one.
        QTest::newRow("negative minimum, flag") << qint64(-2) << true << qint64(1) << 3 << 1;
        QTest::newRow("minimum wins over the flag") << qint64(2) << false << qint64(3) << 3 << 2;
        QTest::newRow("above the maximum") << qint64(3) << false << qint64(2) << 5 << 2;
        QTest::newRow("no maximum, above the options") << qint64(5) << false << qint64(0) << 3 << 3;
        // The cap applies to single choice too: a minimum of 2 with a maximum of 1 asks for one.
        QTest::newRow("single choice with minimum 2") << qint64(2) << true << qint64(1) << 4 << 1;
    }
    void requiredCount() {
        QFETCH(qint64, min);
        QFETCH(bool, required);
        QFETCH(qint64, max);
        QFETCH(int, options);
        QFETCH(int, count);
        QCOMPARE(KioskModifierDialogState::requiredCount(group("g", min, required, max, options)), count);
    }

    // ------------------------------------------------------------------ confirmation and looks

    void refusedConfirmThenSatisfied() {
        QorvaSoundCueRecorder cues;
        KioskModifierDialogState s;
        // One group is optional, one is required by its minimum and one by its flag, so both ways
        // of being required go through the refusal. The tokens are set because the button colour
        // is compared with their accent.
        s.begin({.product = dish(),
                 .groups = {group("sauce", 0, false, 2), group("cuisson", 1, false, 1),
                            group("pain", 0, true, 1)},
                 .tokens = KioskThemeTokens::from(RestaurantVisualIdentity::defaults(), false, false)});
        // Always enabled; drawn faded while a required group is missing.
        QCOMPARE(s.confirmFill().alpha(), 184);
        QSignalSpy resolved(&s, &KioskModifierDialogState::resolved);
        // This role gives the look of a group's row. Before any confirmation an unmet group looks
        // merely "required"; a refused confirmation turns that into "missing".
        QCOMPARE(s.groupsModel()->index(1, 0).data(Qt::UserRole + 3).toString(), QStringLiteral("required"));
        QVERIFY(s.warningText().isEmpty());

        // A refused confirmation leaves the dialog open and sends no answer. It plays the alert
        // cue and records the attempt, which switches on the missing looks.
        QVERIFY(!s.confirm());
        QVERIFY(s.isOpen());
        QCOMPARE(resolved.count(), 0);
        QCOMPARE(cues.cueNames(), QStringList{QStringLiteral("alert")});
        QVERIFY(s.confirmAttempted());
        // Two groups are missing, but the strip names the first in group order.
        QCOMPARE(s.warningText(), QStringLiteral("Sélection obligatoire manquante : Groupe cuisson"));
        const auto look = [&s](int row) {
            return s.groupsModel()->index(row, 0).data(Qt::UserRole + 3).toString();
        };
        QCOMPARE(look(0), QStringLiteral("optional"));
        QCOMPARE(look(1), QStringLiteral("missing"));
        QCOMPARE(look(2), QStringLiteral("missing"));

        // One missing group left: the looks stay on, the strip names it.
        s.toggleModifier(1, 0);
        // The attempt stays on record for as long as some required group is unmet, so the
        // remaining one keeps its missing look.
        QVERIFY(s.confirmAttempted());
        QCOMPARE(look(1), QStringLiteral("satisfied"));
        QCOMPARE(look(2), QStringLiteral("missing"));
        QCOMPARE(s.warningText(), QStringLiteral("Sélection obligatoire manquante : Groupe pain"));

        // The last one satisfied: both looks go at once.
        s.toggleModifier(2, 1);
        // The tap that satisfies the last group also clears the recorded attempt; no further
        // confirm() is needed to remove the warning.
        QVERIFY(!s.confirmAttempted());
        QVERIFY(s.warningText().isEmpty());
        QVERIFY(!s.hasMissingRequired());
        QCOMPARE(s.confirmFill(), s.tokens().accent);

        QVERIFY(s.confirm());
        QVERIFY(!s.isOpen());
        QCOMPARE(resolved.count(), 1);
        // The signal carries its answer in a variant: a result after a confirmation, an invalid
        // value when the dialog closes without one.
        const auto result = resolved.at(0).at(0).value<KioskCustomizationResult>();
        // The ids come in the order of the taps. The optional sauce group, left empty, adds
        // nothing.
        QCOMPARE(result.modifierIds(), QStringList({"cuisson.a", "pain.b"}));
        // Closed: a second confirmation answers nothing more.
        QVERIFY(!s.confirm());
        QCOMPARE(resolved.count(), 1);
    }

    // The second figure of the badge depends on the state. An unmet group shows choices against
    // the required count, a satisfied one against the maximum. With a maximum of 3, one choice
    // reads 1/2 under a minimum of 2 but 1/3 under a minimum of 1.
    void badges_data() {
        QTest::addColumn<ModifierGroup>("g");
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("attempted");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("badge");
        QTest::newRow("satisfied shows the maximum")
            << group("g", 1, false, 3) << 1 << false << false << false << QStringLiteral("Validé (1/3)");
        QTest::newRow("satisfied, compact")
            << group("g", 1, false, 3) << 1 << false << true << false << QStringLiteral("Fait 1/3");
        QTest::newRow("required") << group("g", 2, false, 3) << 1 << false << false << false
                                  << QStringLiteral("Obligatoire (1/2)");
        // The minimum of 4 is capped at the maximum of 2, so the badge asks for two. The refused
        // attempt changes the look, not this wording.
        QTest::newRow("required, capped count")
            << group("g", 4, false, 2) << 0 << true << true << false << QStringLiteral("Requis 0/2");
        QTest::newRow("required, Arabic")
            << group("g", 0, true, 1) << 0 << false << true << true << QStringLiteral("إلزامي (0/1)");
        QTest::newRow("optional") << group("g", 0, false, 2) << 0 << false << false << false
                                  << QStringLiteral("Optionnel · max 2");
        // Without a maximum the badge falls back on the number of options, four here, instead of
        // showing 0.
        QTest::newRow("optional without a limit counts the options")
            << group("g", 0, false, 0, 4) << 0 << false << true << false << QStringLiteral("Max 4");
    }
    void badges() {
        QFETCH(ModifierGroup, g);
        QFETCH(int, taps);
        QFETCH(bool, attempted);
        QFETCH(bool, compact);
        QFETCH(bool, arabic);
        QFETCH(QString, badge);
        KioskModifierDialogState s;
        s.begin({.product = dish(), .groups = {g}, .isArabic = arabic});
        s.setCompact(compact);
        // Each tap goes to a different option, so the number of taps is the number of choices.
        // Repeating one option would take it off again.
        for (int i = 0; i < taps; ++i)
            s.toggleModifier(0, i);
        // The attempt is made by a confirmation that must be refused; on a satisfied group it
        // would close the dialog.
        if (attempted)
            s.confirm();
        QCOMPARE(s.groupBadge(s.groups().front()), badge);
        // The list draws the badge from this role, so it has to agree with the method.
        QCOMPARE(s.groupsModel()->index(0, 0).data(Qt::UserRole + 4).toString(), badge);
    }

    // A choice changes the rows it concerns, no reset: the chips keep their delegates (and their
    // 200 ms transitions).
    void choiceChangesOnlyItsRows() {
        KioskModifierDialogState s;
        s.begin({.product = dish(), .groups = {group("a", 0, false, 2), group("b", 1, false, 1)}});
        // The testers check the rules of item models on every change, such as valid indexes and
        // matching signals, and report a breach as a test failure.
        QAbstractItemModelTester groupsTester(s.groupsModel(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester optionsTester(s.optionsModel(1),
                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spies are attached after begin(), so filling the models is not counted and the
        // numbers below come from the one tap.
        QSignalSpy groupChanges(s.groupsModel(), &QAbstractItemModel::dataChanged);
        QSignalSpy groupResets(s.groupsModel(), &QAbstractItemModel::modelReset);
        QSignalSpy firstOptions(s.optionsModel(0), &QAbstractItemModel::dataChanged);
        QSignalSpy secondOptions(s.optionsModel(1), &QAbstractItemModel::dataChanged);
        s.toggleModifier(1, 2);
        QCOMPARE(groupResets.count(), 0);
        QCOMPARE(groupChanges.count(), 1);
        // Group b changes because its count and look do; group a is left alone, as its options
        // are.
        QCOMPARE(groupChanges.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(firstOptions.count(), 0);
        QCOMPARE(secondOptions.count(), 1);
        // Nothing was chosen in b before, so one chip changes. Replacing an earlier choice would
        // also change the chip that loses it.
        QCOMPARE(secondOptions.at(0).at(0).toModelIndex().row(), 2);
        // The chip's key is built from the option id, so it stays the same when the selection
        // changes.
        QCOMPARE(s.optionsModel(1)->value(2, "key").toString(), QStringLiteral("kiosk_modifier_opt_b.c"));
    }

    // ------------------------------------------------------------------ quick notes

    void quickNotes_data() {
        // A note is a list of parts separated by commas. A chip counts as set when a whole part
        // equals it, ignoring case and outer spaces. Toggling splits the text, removes or adds one
        // part, and joins the rest with a comma and a space.
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("has");
        QTest::addColumn<QString>("toggled");
        QTest::newRow("a typed part in lower case goes")
            << QStringLiteral("bien cuit, sans sauce") << QStringLiteral("Sans sauce") << true
            << QStringLiteral("bien cuit");
        QTest::newRow("a new chip is appended after a comma and a space")
            << QStringLiteral("bien cuit") << QStringLiteral("Sans oignon") << false
            << QStringLiteral("bien cuit, Sans oignon");
        // Empty parts are dropped before joining, so the chip stands alone without stray commas in
        // front.
        QTest::newRow("spaces and commas only") << QStringLiteral(" , ,  ,") << QStringLiteral("Bien cuit")
                                                << false << QStringLiteral("Bien cuit");
        // The customer's own words survive the removal of a chip; just the spacing around the
        // commas is made even.
        QTest::newRow("typed text stays, re-joined")
            << QStringLiteral("pas de sel,SANS SAUCE , extra piment") << QStringLiteral("Sans sauce") << true
            << QStringLiteral("pas de sel, extra piment");
        // One toggle removes one part, so the second "bien cuit" is left and the chip would still
        // show as set.
        QTest::newRow("only the first equal part goes")
            << QStringLiteral("Bien cuit, bien cuit") << QStringLiteral("Bien cuit") << true
            << QStringLiteral("bien cuit");
        // Parts are compared whole. A search inside the text would find the chip within "bien
        // cuite" and remove or light the wrong thing.
        QTest::newRow("a longer part is not the chip")
            << QStringLiteral("bien cuite") << QStringLiteral("Bien cuit") << false
            << QStringLiteral("bien cuite, Bien cuit");
        // Removing the single part leaves an empty note. A null QString and an empty one compare
        // equal here.
        QTest::newRow("Arabic chip") << QStringLiteral("بدون بصل") << QStringLiteral("بدون بصل") << true
                                     << QString();
    }
    void quickNotes() {
        QFETCH(QString, note);
        QFETCH(QString, chip);
        QFETCH(bool, has);
        QFETCH(QString, toggled);
        QCOMPARE(KioskModifierDialogState::hasQuickNote(note, chip), has);
        QCOMPARE(KioskModifierDialogState::toggledQuickNote(note, chip), toggled);
    }

    // The chips have no state of their own: they are read from the note. Typing a chip's text
    // lights it, and tapping a chip writes its text into the note.
    void quickNoteChipsFollowTheNote() {
        QorvaSoundCueRecorder cues;
        KioskModifierDialogState s;
        s.begin({.product = dish()});
        QSignalSpy noteChanges(&s, &KioskModifierDialogState::noteChanged);
        s.setNoteText(QStringLiteral("sauce à part"));
        // The chip in row 3 lights up from typed text in lower case, without being tapped.
        QCOMPARE(s.quickNotesModel()->index(3, 0).data(Qt::UserRole + 1).toBool(), true);
        s.toggleQuickNote(QStringLiteral("Sans oignon"));
        QCOMPARE(s.noteText(), QStringLiteral("sauce à part, Sans oignon"));
        QCOMPARE(s.quickNotesModel()->index(0, 0).data(Qt::UserRole + 1).toBool(), true);
        // Typing and tapping each announce one change of the note, but just the tap makes a sound,
        // as the next check shows.
        QCOMPARE(noteChanges.count(), 2);
        QCOMPARE(cues.cueNames(), QStringList{QStringLiteral("click")});
    }

    // ------------------------------------------------------------------ quantity, prices, result

    void quantityAndTotal() {
        QorvaSoundCueRecorder cues;
        KioskModifierDialogState s;
        Groups groups{group("sup", 0, false, 0, 2)};
        groups[0].modifiers[0].priceDelta = 1.5;
        groups[0].modifiers[1].priceDelta = 0.5;
        s.begin({.product = dish(12), .groups = groups, .currencySymbol = QStringLiteral("DH")});
        QVERIFY(!s.canDecrement());
        // At a quantity of 1 a decrement does nothing and stays silent, so a dish cannot drop to
        // zero from here.
        s.decrement();
        QCOMPARE(s.quantity(), 1.0);
        QVERIFY(cues.cues().isEmpty());
        s.toggleModifier(0, 0);
        s.toggleModifier(0, 1);
        // The supplements add up on the unit price: 12 + 1.50 + 0.50 = 14.
        QCOMPARE(s.confirmLabel(), QStringLiteral("Ajouter · 14,00 DH"));
        for (int i = 0; i < 3; ++i)
            s.increment();
        QCOMPARE(s.quantityFigure(), 4);
        QVERIFY(s.canDecrement());
        // The supplements are charged for every unit: 4 x 14 = 56.
        QCOMPARE(s.lineTotalTtc(), 56.0);
        QCOMPARE(s.confirmLabel(), QStringLiteral("Ajouter · 56,00 DH"));
        s.decrement();
        QCOMPARE(s.quantityFigure(), 3);
        // Two option taps, three increments and one decrement make a sound; the refused decrement
        // at the start is not among them.
        QCOMPARE(cues.cues().size(), 2 + 3 + 1);
        QCOMPARE(s.optionsModel(0)->value(0, "priceText").toString(), QStringLiteral("+1,50 DH"));
    }

    // The note is trimmed when the answer is built, and one that holds nothing but white space
    // counts as no note.
    void resultFields_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("hasNote");
        QTest::addColumn<QString>("kept");
        QTest::newRow("spaces only") << QStringLiteral("   \t ") << false << QString();
        QTest::newRow("trimmed") << QStringLiteral("  sans sel  ") << true << QStringLiteral("sans sel");
        QTest::newRow("empty") << QString() << false << QString();
    }
    void resultFields() {
        QFETCH(QString, note);
        QFETCH(bool, hasNote);
        QFETCH(QString, kept);
        KioskModifierDialogState s;
        // The default b is chosen by begin(), before the taps on c and a, which explains the order
        // b, c, a expected below.
        s.begin({.product = dish(), .groups = {group("x", 0, false, 0, 3, QStringLiteral("b"))}});
        s.toggleModifier(0, 2);
        s.toggleModifier(0, 0);
        s.increment();
        s.setNoteText(note);
        QSignalSpy resolved(&s, &KioskModifierDialogState::resolved);
        QVERIFY(s.confirm());
        const auto result = resolved.at(0).at(0).value<KioskCustomizationResult>();
        QCOMPARE(result.modifierIds(), QStringList({"x.b", "x.c", "x.a"}));
        QCOMPARE(result.quantity(), 2.0);
        QCOMPARE(result.hasNote(), hasNote);
        QCOMPARE(result.noteText(), kept);
        QCOMPARE(result.productId(), qint64(7));
        // The answer owns its list: choices made afterwards do not reach it.
        QCOMPARE(s.lastResult()->modifiers().size(), size_t(3));
    }

    // A dish without groups still opens the dialog, for the note and the quantity. Nothing is
    // required, so the first confirmation succeeds with an empty list of options.
    void noGroups() {
        KioskModifierDialogState s;
        s.begin({.product = dish(12), .currencySymbol = QStringLiteral("DH")});
        QVERIFY(!s.hasGroups());
        QCOMPARE(s.groupsModel()->rowCount(), 0);
        QCOMPARE(s.infoText(),
                 QStringLiteral("Recette prête à commander · Ajoutez une préférence cuisine si besoin."));
        QSignalSpy resolved(&s, &KioskModifierDialogState::resolved);
        QVERIFY(s.confirm());
        QVERIFY(resolved.at(0).at(0).value<KioskCustomizationResult>().modifiers().empty());
    }

    // An opening is answered exactly once. The second dismiss() finds the dialog closed and sends
    // nothing, so a listener cannot handle the same closing twice.
    void dismissAnswersNothingOnce() {
        KioskModifierDialogState s;
        s.begin({.product = dish()});
        QSignalSpy resolved(&s, &KioskModifierDialogState::resolved);
        s.dismiss();
        s.dismiss();
        QCOMPARE(resolved.count(), 1);
        QVERIFY(!resolved.at(0).at(0).isValid());
        // A new opening starts over and a pending one answers nothing first.
        s.begin({.product = dish(), .groups = {group("x", 0, false, 0, 2, QStringLiteral("a"))}});
        // The quantity and the note are changed first, so that the checks below prove the next
        // begin() resets them.
        s.increment();
        s.setNoteText(QStringLiteral("x"));
        // begin() on an open dialog first ends the pending opening with an invalid answer.
        // Otherwise whoever waits for that answer would wait forever. The count goes from 1 to 2.
        s.begin({.product = dish(), .groups = {group("x", 0, false, 0, 2, QStringLiteral("a"))}});
        QCOMPARE(resolved.count(), 2);
        QVERIFY(!resolved.at(1).at(0).isValid());
        QCOMPARE(s.quantity(), 1.0);
        QVERIFY(s.noteText().isEmpty());
        // The default option is chosen afresh and appears once; the selection of the replaced
        // opening does not carry over.
        QCOMPARE(chosen(s), QStringList{QStringLiteral("x.a")});
    }

    // ------------------------------------------------------------------ metrics

    void metrics_data() {
        // The flags column lists the names of the switches that are on, in the order in which
        // metrics() appends them. A row written in another order fails even when the switches are
        // right.
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<double>("keyboard");
        QTest::addColumn<double>("cardRadius");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QList<double>>(
            "sizes"); // maxWidth, maxHeight, radius, hero, confirm, qty button, footer
        // On a large screen the card stops at 760 x 880. Its corner radius is the theme's card
        // radius plus 4, so 18 gives 22.
        QTest::newRow("portrait totem") << QSizeF(1080, 1920) << 0.0 << 18.0 << QStringLiteral("hero bag")
                                        << QList<double>{760, 880, 22, 196, 16.5, 52, 56};
        // Below the caps the card is 28 smaller than the screen in both directions: 600 - 28 = 572
        // and 900 - 28 = 872.
        QTest::newRow("narrow phone width")
            << QSizeF(600, 900) << 0.0 << 14.0 << QStringLiteral("narrow hero bag")
            << QList<double>{572, 872, 18, 156, 15, 52, 56};
        // At this width the bag icon goes and the quantity buttons and footer shrink, while the
        // picture header stays.
        QTest::newRow("380 wide") << QSizeF(380, 800) << 0.0 << 24.0
                                  << QStringLiteral("narrow compact tiny hero")
                                  << QList<double>{352, 772, 28, 156, 14.5, 44, 48};
        // 410 lies beyond the tiny limit, so the bag icon comes back, but the small text and
        // controls of the compact form remain.
        QTest::newRow("410 wide keeps the bag")
            << QSizeF(410, 800) << 0.0 << 18.0 << QStringLiteral("narrow compact hero bag")
            << QList<double>{382, 772, 22, 156, 14.5, 44, 48};
        // A low screen counts as narrow too, even at a width of 1024. It gives up the picture
        // header and takes the lower footer, yet keeps the quantity buttons at their full width.
        QTest::newRow("1024 x 500: compact header")
            << QSizeF(1024, 500) << 0.0 << 18.0 << QStringLiteral("narrow short bag")
            << QList<double>{760, 472, 22, 156, 15, 52, 48};
        // The keyboard takes its height from the card: 800 - 420 - 28 = 352. The screen itself is
        // not short, so the sizes stay large, but the header loses its picture and scrolls with
        // the content.
        QTest::newRow("keyboard up: the header scrolls")
            << QSizeF(1280, 800) << 420.0 << 18.0 << QStringLiteral("scrolls bag")
            << QList<double>{760, 352, 22, 196, 16.5, 52, 56};
        // The subtraction would give 222 x 122, too small to use, so the card stops shrinking at
        // 280 x 200 even though that is larger than the screen.
        QTest::newRow("tiny height floors at 200")
            << QSizeF(250, 150) << 0.0 << 18.0 << QStringLiteral("narrow compact tiny short scrolls")
            << QList<double>{280, 200, 22, 156, 14.5, 44, 48};
    }
    void metrics() {
        QFETCH(QSizeF, screen);
        QFETCH(double, keyboard);
        QFETCH(double, cardRadius);
        QFETCH(QString, flags);
        QFETCH(QList<double>, sizes);
        const auto m =
            KioskModifierDialogMetrics::of(screen.width(), screen.height(), 0, 0, keyboard, cardRadius);
        QStringList got;
        if (m.narrow)
            got << QStringLiteral("narrow");
        if (m.textCompact)
            got << QStringLiteral("compact");
        if (m.tiny)
            got << QStringLiteral("tiny");
        if (m.isShort)
            got << QStringLiteral("short");
        if (m.headerScrolls)
            got << QStringLiteral("scrolls");
        if (m.heroHeader)
            got << QStringLiteral("hero");
        if (m.showBagIcon)
            got << QStringLiteral("bag");
        QCOMPARE(got.join(u' '), flags);
        QCOMPARE((QList<double>{m.maxWidth, m.maxHeight, m.cornerRadius, m.heroHeight, m.confirmLabelSize,
                                m.quantityButtonWidth, m.footerControlHeight}),
                 sizes);
    }

    // ------------------------------------------------------------------ on the flow controller

    // With a pricing rule active, the header and the confirm label show what the cart charges.
    void pricesShownArePricesCharged() {
        // The dish costs 12 in the catalogue, but the fixed-price rule brings it to 9.60. An
        // implementation that showed the catalogue price would fail on the header text and on both
        // totals.
        Rig f;
        KioskModifierDialogState s;
        QVERIFY(s.open(f.flow.get(), QVariant(qint64(1)), KioskThemeTokens(), false));
        QCOMPARE(s.basePriceText(), QStringLiteral("Prix de base · 9,60 DH"));
        // Group g1 is required and m2 is its default, so the dialog can be confirmed without a
        // tap. The id does not start with its group id, hence the form with a slash.
        QCOMPARE(chosen(s), QStringList{QStringLiteral("g1/m2")});
        s.toggleModifier(1, 0); // +1,50
        s.increment();
        // The rule lowers the price of the dish, and the supplement is added to it in full: (9.60
        // + 1.50) x 2 = 22.20.
        QCOMPARE(s.confirmLabel(), QStringLiteral("Ajouter · 22,20 DH"));
        QSignalSpy resolved(&s, &KioskModifierDialogState::resolved);
        QVERIFY(s.confirm());
        QVERIFY(s.addToCart(resolved.at(0).at(0).value<KioskCustomizationResult>()));
        // A quantity of two makes one cart line, not two.
        QCOMPARE(f.flow->cartItems().size(), 1);
        QCOMPARE(f.flow->subtotalTtc(), 22.2);
        // The line carries the default m2 as well as the tapped s1.
        QCOMPARE(f.flow->cartItems()[0].selectedModifiers().size(), size_t(2));
    }

    void resetClosesWithoutResult_data() {
        // The operation receives the owning pointer by reference, so that a row can destroy the
        // controller and not just call it.
        QTest::addColumn<ControllerOp>("reset");
        QTest::newRow("idle reset or start over")
            << ControllerOp([](std::unique_ptr<KioskFlowController>& c) { c->resetToAttract(); });
        QTest::newRow("new order") << ControllerOp(
            [](std::unique_ptr<KioskFlowController>& c) { c->startOrder(); });
        // The shell that owned it is gone.
        QTest::newRow("controller gone") << ControllerOp([](std::unique_ptr<KioskFlowController>& c) {
            c->dispose();
            c.reset();
        });
    }
    // Nothing is called on the dialog between the reset and the checks: it has to notice by itself
    // that the order it was opened for has ended, and close with an invalid answer.
    void resetClosesWithoutResult() {
        QFETCH(ControllerOp, reset);
        Rig f;
        KioskModifierDialogState s;
        QVERIFY(s.open(f.flow.get(), QVariant(qint64(1)), KioskThemeTokens(), false));
        QSignalSpy resolved(&s, &KioskModifierDialogState::resolved);
        reset(f.flow);
        QCOMPARE(resolved.count(), 1);
        QVERIFY(!resolved.at(0).at(0).isValid());
        QVERIFY(!s.isOpen());
        // A confirmation after the reset is refused and sends no second answer, so an old choice
        // cannot reach the next order.
        QVERIFY(!s.confirm());
        QCOMPARE(resolved.count(), 1);
        // In the last row the controller no longer exists, so its cart can be read in the other
        // rows alone.
        QVERIFY(!f.flow || f.flow->cartItems().isEmpty());
    }

    // An answer belongs to the opening that produced it. It can be put in the cart once, while
    // that opening is the latest and its order is still running.
    void resultAppliedOnlyWhileItsStepShows() {
        Rig f;
        KioskModifierDialogState s;
        // One spy covers the whole test, so the answers of the three confirmations are found at
        // positions 0, 1 and 2. The failed openings add none.
        QSignalSpy resolved(&s, &KioskModifierDialogState::resolved);
        QVERIFY(s.open(f.flow.get(), QVariant(qint64(1)), KioskThemeTokens(), false));
        QVERIFY(s.confirm());
        const auto first = resolved.at(0).at(0).value<KioskCustomizationResult>();
        // The customer is gone before the answer is applied.
        f.flow->resetToAttract();
        // The new order uses the same controller and the same dish is on offer, so just the link
        // to the earlier order can make the dialog refuse the old answer.
        f.flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        QVERIFY(!s.addToCart(first));
        QVERIFY(f.flow->cartItems().isEmpty());

        QVERIFY(s.open(f.flow.get(), QVariant(qint64(1)), KioskThemeTokens(), false));
        QVERIFY(s.confirm());
        const auto second = resolved.at(1).at(0).value<KioskCustomizationResult>();
        QVERIFY(!s.addToCart(first)); // an earlier opening's answer
        QVERIFY(s.addToCart(second));
        QVERIFY(!s.addToCart(second)); // once
        // Of all the attempts above one succeeded, so the cart holds a single dish.
        QCOMPARE(f.flow->totalItemCount(), 1);
        // No such product, or no controller: nothing opens.
        QVERIFY(!s.open(f.flow.get(), QVariant(qint64(99)), KioskThemeTokens(), false));
        // open() reports failure through its return value and leaves the dialog closed, so a
        // caller must check it before showing anything.
        QVERIFY(!s.open(nullptr, QVariant(qint64(1)), KioskThemeTokens(), false));
        QVERIFY(!s.isOpen());

        // A disposed controller takes no answer and opens nothing.
        QVERIFY(s.open(f.flow.get(), QVariant(qint64(1)), KioskThemeTokens(), false));
        QVERIFY(s.confirm());
        const auto third = resolved.at(2).at(0).value<KioskCustomizationResult>();
        // dispose() ends the controller's work but the object lives on until the Rig goes. That is
        // why its item count can still be read, and it must be unchanged.
        f.flow->dispose();
        QVERIFY(!s.addToCart(third));
        QCOMPARE(f.flow->totalItemCount(), 1);
        QVERIFY(!s.open(f.flow.get(), QVariant(qint64(1)), KioskThemeTokens(), false));
    }

private:
    // A catalogue of one dish priced 12,00 DH with a fixed-price rule of 9,60 now, a required
    // single group and an optional one; the order is on the catalogue.
    struct Rig : ClientRig {
        // The controller is built on the client that ClientRig provides.
        std::unique_ptr<KioskFlowController> flow;
        Rig() {
            // Opening the dish selects m2, since g1 has one default, while g2 starts empty and its
            // supplement costs 1.50. The prices expected in the tests follow from this data.
            client->_applySnapshot(J(R"({
                "currency_symbol": "DH",
                "products": [{"id": 1, "label": "Tajine", "category": "Plats", "price_ttc": 12}],
                "pricing_rules": [{"discount_type": "fixed_price", "discount_value": 9.6, "target_scope": "product",
                                   "target_product_id": 1, "start_time": "11:00", "end_time": "15:00"}],
                "modifier_groups": [
                    {"id": "g1", "name": "Cuisson", "is_required": 1, "min_selections": 1, "max_selections": 1,
                     "modifiers": [{"id": "m1", "group_id": "g1", "name": "Saignant", "is_default": 0},
                                   {"id": "m2", "group_id": "g1", "name": "À point", "is_default": 1}]},
                    {"id": "g2", "name": "Suppléments", "is_required": 0, "min_selections": 0, "max_selections": 3,
                     "modifiers": [{"id": "s1", "group_id": "g2", "name": "Cheddar", "price_delta": 1.5, "is_default": 0}]}
                ]})"));
            flow = std::make_unique<KioskFlowController>(*client, 45);
            // The dialog is opened for a product of a running order, so the order is started here
            // and not in each test.
            flow->startWithOrderType(HospitalityServiceChannel::takeaway);
        }
        ~Rig() {
            // The controller goes before the client it was built on, so it cannot use a destroyed
            // client while it shuts down.
            flow.reset();
            client.reset();
        }
    };
};

// This macro creates a GUI application object, unlike the guiless one, though the tests open no
// window.
QTEST_MAIN(TestKioskModifierDialogState)
#include "tst_kiosk_modifier_dialog_state.moc"
