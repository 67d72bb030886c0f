<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AppSettings</name>
    <message>
        <source>Always Visible</source>
        <translation>Immer sichtbar</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
    </message>
    <message>
        <source>2-Column Tiles</source>
        <translation>Kacheln in 2 Spalten</translation>
    </message>
    <message>
        <source>1-Column Menu</source>
        <translation>Menü in 1 Spalte</translation>
    </message>
    <message>
        <source>Icon Grid</source>
        <translation>Symbolraster</translation>
    </message>
    <message>
        <source>Native macOS 27 Hiding (Recommended)</source>
        <translation>Natives Ausblenden von macOS 27 (empfohlen)</translation>
    </message>
    <message>
        <source>Left-Edge Barrier + Rearrange</source>
        <translation>Sperre am linken Rand + Neuordnen</translation>
    </message>
    <message>
        <source>Shelf Launcher Only (Don&apos;t Hide)</source>
        <translation>Nur Fächer als Starter (nicht ausblenden)</translation>
    </message>
    <message>
        <source>Uses macOS 27&apos;s native MenuBarAgent allowlist so only Always Visible items appear in the menu bar — instant, zero-flicker hiding.</source>
        <translation>Nutzt die native MenuBarAgent-Zulassungsliste von macOS 27, sodass nur Objekte aus „Immer sichtbar“ in der Menüleiste erscheinen – sofortiges Ausblenden ohne Flackern.</translation>
    </message>
    <message>
        <source>Places Tuckbay&apos;s barrier at the left edge of Always Visible items and tucks hidden items to the left.</source>
        <translation>Setzt die Sperre von Tuckbay an den linken Rand der Objekte aus „Immer sichtbar“ und verstaut ausgeblendete Objekte links davon.</translation>
    </message>
    <message>
        <source>Uses Tuckbay purely as an organized multi-shelf launcher without modifying macOS menu bar visibility.</source>
        <translation>Nutzt Tuckbay nur als geordneten Starter mit mehreren Fächern, ohne die Sichtbarkeit in der macOS-Menüleiste zu ändern.</translation>
    </message>
</context>
<context>
    <name>DBusMenuEntry</name>
    <message>
        <source>entry %1: %2 is of type &quot;%3&quot;, not &quot;%4&quot;; its default is used</source>
        <translation>Eintrag %1: %2 hat den Typ „%3“, nicht „%4“; der Standardwert wird verwendet</translation>
    </message>
    <message>
        <source>entry %1: %2 &quot;%3&quot; is unknown; its default is used</source>
        <translation>Eintrag %1: %2 „%3“ ist unbekannt; der Standardwert wird verwendet</translation>
    </message>
    <message>
        <source>entry %1: label cut to %2 characters</source>
        <translation>Eintrag %1: Beschriftung auf %2 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>entry %1: icon-name is not an icon&apos;s name; no theme icon is shown</source>
        <translation>Eintrag %1: icon-name ist kein Symbolname; es wird kein Designsymbol angezeigt</translation>
    </message>
    <message>
        <source>entry %1: icon-data of %2 bytes is no image of at most %3 x %3 pixels within %4 bytes; no icon is shown</source>
        <translation>Eintrag %1: icon-data mit %2 Byte ist kein Bild von höchstens %3 × %3 Pixeln in %4 Byte; es wird kein Symbol angezeigt</translation>
    </message>
</context>
<context>
    <name>DBusMenuLayout</name>
    <message>
        <source>entry %1 appears more than once; only its first place is kept</source>
        <translation>Eintrag %1 kommt mehrfach vor; nur seine erste Stelle bleibt erhalten</translation>
    </message>
    <message>
        <source>the menu is more than %1 levels deep; deeper entries are left out</source>
        <translation>das Menü ist tiefer als %1 Ebenen; tiefere Einträge werden weggelassen</translation>
    </message>
    <message>
        <source>the menu has more than %1 entries; the rest are left out</source>
        <translation>das Menü hat mehr als %1 Einträge; der Rest wird weggelassen</translation>
    </message>
    <message>
        <source>entry %1 has a child that is no entry; it is left out</source>
        <translation>Eintrag %1 hat ein Kind, das kein Eintrag ist; es wird weggelassen</translation>
    </message>
    <message>
        <source>the menu&apos;s layout could not be read: %1</source>
        <translation>der Aufbau des Menüs konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the menu&apos;s layout is of type &quot;%1&quot;, not &quot;u%2&quot;</source>
        <translation>der Aufbau des Menüs hat den Typ „%1“, nicht „u%2“</translation>
    </message>
    <message>
        <source>ItemsPropertiesUpdated of type &quot;%1&quot;, not &quot;a(ia{sv})a(ias)&quot;, is ignored</source>
        <translation>ItemsPropertiesUpdated mit dem Typ „%1“ statt „a(ia{sv})a(ias)“ wird ignoriert</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>Tuckbay cannot keep its settings in “%1”: %2</source>
        <translation>Tuckbay kann seine Einstellungen nicht in „%1“ ablegen: %2</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine normale Datei</translation>
    </message>
</context>
<context>
    <name>LayoutFile</name>
    <message>
        <source>it is larger than %1</source>
        <translation>sie ist größer als %1</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is a link to a file that does not exist</source>
        <translation>es ist ein Verweis auf eine Datei, die nicht existiert</translation>
    </message>
    <message>
        <source>the layout would be larger than %1, which Tuckbay could not read back</source>
        <translation>die Anordnung wäre größer als %1 und könnte von Tuckbay nicht wieder gelesen werden</translation>
    </message>
    <message>
        <source>nothing more could be written</source>
        <translation>es konnte nichts mehr geschrieben werden</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>MacOSMenuBarController</name>
    <message>
        <source>Hiding Engine: %1</source>
        <translation>Ausblendung: %1</translation>
    </message>
</context>
<context>
    <name>MenuBarDiagnosticReport</name>
    <message>
        <source>Granted</source>
        <translation>Erlaubt</translation>
    </message>
    <message>
        <source>Not Granted</source>
        <translation>Nicht erlaubt</translation>
    </message>
    <message>
        <source>OS: %1</source>
        <translation>Betriebssystem: %1</translation>
    </message>
    <message>
        <source>Accessibility: %1</source>
        <translation>Bedienungshilfen: %1</translation>
    </message>
    <message>
        <source>Screen Recording: %1</source>
        <translation>Bildschirmaufnahme: %1</translation>
    </message>
    <message>
        <source>Menu Bar Height: %1 pt</source>
        <translation>Höhe der Menüleiste: %1 pt</translation>
    </message>
    <message>
        <source>Discovered Status Items: %1</source>
        <translation>Gefundene Statusobjekte: %1</translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <source>“%1” is not a folder</source>
        <translation>„%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>“%1” is a link to something that does not exist</source>
        <translation>„%1“ ist ein Verweis auf etwas, das nicht existiert</translation>
    </message>
    <message>
        <source>“%1” could not be made: %2</source>
        <translation>„%1“ konnte nicht angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>RuleDescription</name>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>Its app is frontmost</source>
        <translation>Seine App ist im Vordergrund</translation>
    </message>
    <message>
        <source>An app is running</source>
        <translation>Eine App läuft</translation>
    </message>
    <message>
        <source>Battery is below</source>
        <translation>Batterie unter</translation>
    </message>
    <message>
        <source>On battery power</source>
        <translation>Batteriebetrieb</translation>
    </message>
    <message>
        <source>A network interface is up</source>
        <translation>Ein Netzwerkanschluss ist aktiv</translation>
    </message>
    <message>
        <source>A Focus mode is on</source>
        <translation>Ein Fokus ist aktiv</translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Tageszeit</translation>
    </message>
    <message>
        <source>A command succeeds</source>
        <translation>Ein Befehl gelingt</translation>
    </message>
    <message>
        <source>%1 is running</source>
        <translation>%1 läuft</translation>
    </message>
    <message>
        <source>Battery below %1 %</source>
        <translation>Batterie unter %1 %</translation>
    </message>
    <message>
        <source>%1 is up</source>
        <translation>%1 ist aktiv</translation>
    </message>
    <message>
        <source>Focus %1 is on</source>
        <translation>Fokus %1 ist aktiv</translation>
    </message>
    <message>
        <source>Between %1 and %2</source>
        <translation>Zwischen %1 und %2</translation>
    </message>
    <message>
        <source>%1 exits with 0</source>
        <translation>%1 endet mit 0</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>All of these: %1</source>
        <translation>Alle davon: %1</translation>
    </message>
    <message>
        <source>Any of these: %1</source>
        <translation>Eine davon: %1</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message>
        <source>Always Visible</source>
        <translation>Immer sichtbar</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
    </message>
    <message>
        <source>AI Agents</source>
        <translation>KI-Agenten</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Dienstprogramme</translation>
    </message>
</context>
<context>
    <name>ShelfAccentColor</name>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Slate</source>
        <translation>Schiefer</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation>Smaragd</translation>
    </message>
    <message>
        <source>Amber</source>
        <translation>Bernstein</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosé</translation>
    </message>
</context>
<context>
    <name>UpdateFeedOption</name>
    <message>
        <source>Check for updates at &lt;url&gt; (https only) instead of the built-in feed.</source>
        <translation>Nach Updates unter &lt;url&gt; suchen (nur https) statt im eingebauten Feed.</translation>
    </message>
    <message>
        <source>--update-feed needs an https URL with a host, not &quot;%1&quot;</source>
        <translation>--update-feed braucht eine https-URL mit Host, nicht „%1“</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>“%1” is not UTF-8 text, so it names no file Tuckbay can find</source>
        <translation>„%1“ ist kein UTF-8-Text und benennt daher keine Datei, die Tuckbay finden kann</translation>
    </message>
    <message>
        <source>another Tuckbay runs on “%1”; a tour needs a folder of its own</source>
        <translation>ein anderes Tuckbay läuft mit „%1“; eine Tour braucht einen eigenen Ordner</translation>
    </message>
    <message>
        <source>another Tuckbay runs on “%1” but does not answer</source>
        <translation>ein anderes Tuckbay läuft mit „%1“, antwortet aber nicht</translation>
    </message>
    <message>
        <source>--desktop needs a session bus: %1</source>
        <translation>--desktop braucht einen Sitzungsbus: %1</translation>
    </message>
    <message>
        <source>--desktop organises this desktop: it takes no --scenario, --controls, --report-shown or --tour</source>
        <translation>--desktop ordnet diesen Schreibtisch: es nimmt kein --scenario, --controls, --report-shown oder --tour</translation>
    </message>
    <message>
        <source>cannot start %1 with the scenario&apos;s layout: %2</source>
        <translation>%1 kann nicht mit der Anordnung des Szenarios beginnen: %2</translation>
    </message>
    <message>
        <source>Tuckbay on the simulated macOS desktop, or with --desktop on this Linux desktop.</source>
        <translation>Tuckbay auf dem simulierten macOS-Schreibtisch oder mit --desktop auf diesem Linux-Schreibtisch.</translation>
    </message>
    <message>
        <source>The simulated desktop (JSON).</source>
        <translation>Der simulierte Schreibtisch (JSON).</translation>
    </message>
    <message>
        <source>Keep Tuckbay&apos;s files and settings in &lt;folder&gt;.</source>
        <translation>Dateien und Einstellungen von Tuckbay in &lt;folder&gt; ablegen.</translation>
    </message>
    <message>
        <source>Show the Simulated Mac window, to launch and quit applications and set permissions.</source>
        <translation>Das Fenster „Simulierter Mac“ zeigen, um Apps zu starten und zu beenden und Berechtigungen zu setzen.</translation>
    </message>
    <message>
        <source>Print &quot;shown&quot; once the menu bar with Tuckbay&apos;s item has been painted (for timing starts).</source>
        <translation>„shown“ ausgeben, sobald die Menüleiste mit dem Objekt von Tuckbay gezeichnet ist (zum Messen des Starts).</translation>
    </message>
    <message>
        <source>Organise the status items of this Linux desktop, which applications publish on the session bus, instead of the simulated Mac&apos;s.</source>
        <translation>Die Statusobjekte dieses Linux-Schreibtischs ordnen, die Apps auf dem Sitzungsbus anbieten, statt die des simulierten Macs.</translation>
    </message>
    <message>
        <source>Walk through Tuckbay&apos;s windows, save a picture of the screen at each step into &lt;folder&gt;, then quit.</source>
        <translation>Durch die Fenster von Tuckbay gehen, bei jedem Schritt ein Bild des Bildschirms in &lt;folder&gt; sichern und dann beenden.</translation>
    </message>
</context>
<context>
    <name>tuckbay::AppCoordinator</name>
    <message>
        <source>%1 is currently offline</source>
        <translation>%1 ist gerade offline</translation>
    </message>
    <message>
        <source>%1 can&apos;t stay in the menu bar with native hiding: its app has no bundle identifier to allow. The barrier strategy in Settings can show it.</source>
        <translation>%1 kann beim nativen Ausblenden nicht in der Menüleiste bleiben: Die App hat keine Bundle-ID, die zugelassen werden könnte. Die Sperren-Strategie in den Einstellungen kann es zeigen.</translation>
    </message>
    <message>
        <source>Couldn&apos;t trigger %1 — check Accessibility permission</source>
        <translation>%1 konnte nicht ausgelöst werden – prüfe die Berechtigung für Bedienungshilfen</translation>
    </message>
    <message>
        <source>Pinned &quot;%1&quot; to Always Visible</source>
        <translation>„%1“ an „Immer sichtbar“ angeheftet</translation>
    </message>
    <message>
        <source>Hidden from menu bar → %1</source>
        <translation>In der Menüleiste ausgeblendet → %1</translation>
    </message>
    <message>
        <source>Moved &quot;%1&quot; to %2</source>
        <translation>„%1“ nach %2 bewegt</translation>
    </message>
    <message>
        <source>Created shelf &quot;%1&quot;</source>
        <translation>Fach „%1“ erstellt</translation>
    </message>
    <message>
        <source>Updated label for %1</source>
        <translation>Beschriftung für %1 aktualisiert</translation>
    </message>
    <message>
        <source>Tuckbay&apos;s icon doesn&apos;t fit in the menu bar — press %1 to open the shelf</source>
        <translation>Das Symbol von Tuckbay passt nicht in die Menüleiste – drücke %1, um die Fächer zu öffnen</translation>
    </message>
</context>
<context>
    <name>tuckbay::HotkeyBindings</name>
    <message>
        <source>Open Tuckbay</source>
        <translation>Tuckbay öffnen</translation>
    </message>
    <message>
        <source>%1 is used by %2, so it can&apos;t open Tuckbay. Choose another shortcut.</source>
        <translation>%1 wird von %2 benutzt und kann Tuckbay daher nicht öffnen. Wähle ein anderes Tastenkürzel.</translation>
    </message>
    <message>
        <source>%1 can&apos;t be used: another application may hold it. Choose another shortcut.</source>
        <translation>%1 kann nicht benutzt werden: Eine andere App belegt es vielleicht. Wähle ein anderes Tastenkürzel.</translation>
    </message>
    <message>
        <source>The shelf always has a shortcut: type another to change it.</source>
        <translation>Die Fächer haben immer ein Tastenkürzel: Drücke ein anderes, um es zu ändern.</translation>
    </message>
    <message>
        <source>%1 is already used by %2.</source>
        <translation>%1 wird schon von %2 benutzt.</translation>
    </message>
</context>
<context>
    <name>tuckbay::MenuBarHidingEngine</name>
    <message>
        <source>macOS 27</source>
        <translation>macOS 27</translation>
    </message>
    <message>
        <source>%1. Can&apos;t stay in the menu bar with native hiding (no bundle identifier): %2</source>
        <translation>%1. Kann beim nativen Ausblenden nicht in der Menüleiste bleiben (keine Bundle-ID): %2</translation>
    </message>
    <message>
        <source>Spacer barrier expanded</source>
        <translation>Sperre ausgedehnt</translation>
    </message>
    <message>
        <source>Spacer barrier idle</source>
        <translation>Sperre in Ruhe</translation>
    </message>
    <message>
        <source>Catalog Only (hiding disabled)</source>
        <translation>Nur Katalog (Ausblenden aus)</translation>
    </message>
    <message>
        <source>%1. Won&apos;t move to its place in the Always Visible order: %2</source>
        <translation>%1. Rückt nicht an seinen Platz in der Reihenfolge von „Immer sichtbar“: %2</translation>
    </message>
</context>
<context>
    <name>tuckbay::NativeMacOS27HidingBridge</name>
    <message>
        <source>MenuBarClientCore.framework not found on this macOS version</source>
        <translation>MenuBarClientCore.framework fehlt in dieser macOS-Version</translation>
    </message>
    <message>
        <source>MBAssessmentMode classes unavailable in MenuBarClientCore</source>
        <translation>MBAssessmentMode-Klassen fehlen in MenuBarClientCore</translation>
    </message>
    <message>
        <source>Paused — move Tuckbay.app to /Applications so macOS 27 keeps its icon visible</source>
        <translation>Angehalten – bewege Tuckbay.app nach /Applications, damit macOS 27 sein Symbol sichtbar lässt</translation>
    </message>
    <message>
        <source>Ready (macOS 27 native MenuBarAgent allowlist)</source>
        <translation>Bereit (native MenuBarAgent-Zulassungsliste von macOS 27)</translation>
    </message>
    <message>
        <source>Could not construct MBAssessmentModeConfiguration</source>
        <translation>MBAssessmentModeConfiguration konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Could not activate MBAssessmentModeAssertion</source>
        <translation>MBAssessmentModeAssertion konnte nicht aktiviert werden</translation>
    </message>
    <message numerus="yes">
        <source>Active — %n Always Visible app(s) shown in menu bar</source>
        <translation>
            <numerusform>Aktiv – %n App aus „Immer sichtbar“ in der Menüleiste</numerusform>
            <numerusform>Aktiv – %n Apps aus „Immer sichtbar“ in der Menüleiste</numerusform>
        </translation>
    </message>
    <message>
        <source>Inactive — all menu bar items visible</source>
        <translation>Inaktiv – alle Objekte der Menüleiste sichtbar</translation>
    </message>
    <message>
        <source>Activation warning: %1</source>
        <translation>Warnung beim Aktivieren: %1</translation>
    </message>
    <message>
        <source>Not initialized</source>
        <translation>Nicht eingerichtet</translation>
    </message>
</context>
<context>
    <name>tuckbay::ShelfStore</name>
    <message>
        <source>it is damaged or not a shelf layout</source>
        <translation>sie ist beschädigt oder keine Fächeranordnung</translation>
    </message>
    <message>
        <source>Tuckbay could read your shelf layout again and shows it now. Changes made while it showed the default shelves were not kept.</source>
        <translation>Tuckbay konnte deine Fächeranordnung wieder lesen und zeigt sie jetzt. Änderungen, die du an den Standardfächern vorgenommen hast, wurden nicht übernommen.</translation>
    </message>
    <message>
        <source>Tuckbay couldn&apos;t read your shelf layout (%1) and started from the defaults. The old file was moved to %2.</source>
        <translation>Tuckbay konnte deine Fächeranordnung nicht lesen (%1) und hat mit den Standardfächern begonnen. Die alte Datei wurde nach %2 bewegt.</translation>
    </message>
    <message>
        <source>Your shelf layout was written by a newer version of Tuckbay. A copy of it was kept at %1 before saving.</source>
        <translation>Deine Fächeranordnung stammt von einer neueren Version von Tuckbay. Vor dem Sichern wurde eine Kopie unter %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Tuckbay couldn&apos;t read your shelf layout (%1) and shows the default shelves for now. The file stays as it is at %2 and nothing is saved over it; Tuckbay reads it again with the next change and at the next start.</source>
        <translation>Tuckbay konnte deine Fächeranordnung nicht lesen (%1) und zeigt vorerst die Standardfächer. Die Datei bleibt unverändert unter %2 und wird nicht überschrieben; Tuckbay liest sie bei der nächsten Änderung und beim nächsten Start erneut.</translation>
    </message>
    <message>
        <source>Your shelf layout was saved, but the system could not confirm that it reached the disk (%1): a power cut now could bring back the layout saved before. Tuckbay saves it again with the next change.</source>
        <translation>Deine Fächeranordnung wurde gesichert, aber das System konnte nicht bestätigen, dass sie auf dem Datenträger angekommen ist (%1): Ein Stromausfall könnte jetzt die zuvor gesicherte Anordnung zurückbringen. Tuckbay sichert sie bei der nächsten Änderung erneut.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save your shelf layout: %1. The last saved layout stays at %2; your changes stay in Tuckbay and are saved with the next change.</source>
        <translation>Deine Fächeranordnung konnte nicht gesichert werden: %1. Die zuletzt gesicherte Anordnung bleibt unter %2; deine Änderungen bleiben in Tuckbay und werden mit der nächsten Änderung gesichert.</translation>
    </message>
    <message>
        <source>the layout file at %1 could not be read (%2) nor moved aside (%3), so it is kept as it is</source>
        <translation>die Anordnungsdatei unter %1 konnte weder gelesen (%2) noch beiseitegelegt werden (%3) und bleibt daher unverändert</translation>
    </message>
    <message>
        <source>no copy could be kept of the layout a newer version of Tuckbay wrote (%1), so it is kept as it is</source>
        <translation>von der Anordnung einer neueren Version von Tuckbay konnte keine Kopie aufbewahrt werden (%1), daher bleibt sie unverändert</translation>
    </message>
</context>
<context>
    <name>tuckbay::SingleInstance</name>
    <message>
        <source>Tuckbay cannot keep its files in “%1”: %2</source>
        <translation>Tuckbay kann seine Dateien nicht in „%1“ ablegen: %2</translation>
    </message>
    <message>
        <source>Tuckbay cannot lock “%1”: %2</source>
        <translation>Tuckbay kann „%1“ nicht sperren: %2</translation>
    </message>
</context>
<context>
    <name>tuckbay::Tour</name>
    <message>
        <source>cannot replace %1: %2</source>
        <translation>%1 kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>tuckbay::UpdateChecker</name>
    <message>
        <source>Unable to reach %1. Check your internet connection and try again.</source>
        <translation>%1 ist nicht erreichbar. Prüfe deine Internetverbindung und versuche es erneut.</translation>
    </message>
    <message>
        <source>You are currently running Tuckbay %1.

What&apos;s new:
%2</source>
        <translation>Du verwendest zurzeit Tuckbay %1.

Neu:
%2</translation>
    </message>
    <message>
        <source>You are currently running Tuckbay %1.</source>
        <translation>Du verwendest zurzeit Tuckbay %1.</translation>
    </message>
    <message>
        <source>Tuckbay %1 is Available</source>
        <translation>Tuckbay %1 ist verfügbar</translation>
    </message>
    <message>
        <source>Download Update</source>
        <translation>Update laden</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>You&apos;re Up to Date</source>
        <translation>Tuckbay ist aktuell</translation>
    </message>
    <message>
        <source>Tuckbay %1 is currently the newest version available.</source>
        <translation>Tuckbay %1 ist die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Couldn&apos;t Check for Updates</source>
        <translation>Suche nach Updates fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>tuckbay::sim::ApplicationMenu</name>
    <message>
        <source>Menu of %1</source>
        <translation>Menü von %1</translation>
    </message>
    <message>
        <source>Opened by %1</source>
        <translation>Geöffnet von %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>tuckbay::sim::DesktopWindow</name>
    <message>
        <source>Simulated desktop</source>
        <translation>Simulierter Schreibtisch</translation>
    </message>
</context>
<context>
    <name>tuckbay::sim::MenuBarWindow</name>
    <message>
        <source>Simulated menu bar</source>
        <translation>Simulierte Menüleiste</translation>
    </message>
</context>
<context>
    <name>tuckbay::sim::SimulatedMacWindow</name>
    <message>
        <source>Simulated Mac</source>
        <translation>Simulierter Mac</translation>
    </message>
    <message>
        <source>Command-drag an item in the menu bar with Control held to move it there.</source>
        <translation>Ziehe ein Objekt in der Menüleiste mit gedrückter Befehls- und Control-Taste, um es dorthin zu bewegen.</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Privacy &amp;&amp; Security</source>
        <translation>Datenschutz &amp;&amp; Sicherheit</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Bedienungshilfen</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>Hot key</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Press</source>
        <translation>Drücken</translation>
    </message>
    <message>
        <source>Menu Bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Command-Drag</source>
        <translation>Mit Befehlstaste ziehen</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Right end</source>
        <translation>Rechtes Ende</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>On Battery Power</source>
        <translation>Batteriebetrieb</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>In Front</source>
        <translation>Im Vordergrund</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::AliasEditorBar</name>
    <message>
        <source>Alias:</source>
        <translation>Alias:</translation>
    </message>
    <message>
        <source>Custom display name</source>
        <translation>Eigener Anzeigename</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::HotkeyDialog</name>
    <message>
        <source>Set Hotkey</source>
        <translation>Tastenkürzel festlegen</translation>
    </message>
    <message>
        <source>Press the shortcut that opens the menu of “%1”.</source>
        <translation>Drücke das Tastenkürzel, das das Menü von „%1“ öffnet.</translation>
    </message>
    <message>
        <source>Press the shortcut that opens the shelf showing only “%1”.</source>
        <translation>Drücke das Tastenkürzel, das Tuckbay nur mit dem Fach „%1“ öffnet.</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::HotkeyRecorder</name>
    <message>
        <source>This key can&apos;t be part of a shortcut.</source>
        <translation>Diese Taste kann nicht Teil eines Tastenkürzels sein.</translation>
    </message>
    <message>
        <source>A shortcut needs %1.</source>
        <translation>Ein Tastenkürzel braucht %1.</translation>
    </message>
    <message>
        <source>Type shortcut…</source>
        <translation>Tastenkürzel drücken …</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>Tastenkürzel aufnehmen</translation>
    </message>
    <message>
        <source>No shortcut</source>
        <translation>Kein Tastenkürzel</translation>
    </message>
    <message>
        <source>%1, %2 or %3</source>
        <translation>%1, %2 oder %3</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::OnboardingView</name>
    <message>
        <source>← Back</source>
        <translation>← Zurück</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Welcome to Tuckbay</source>
        <translation>Willkommen bei Tuckbay</translation>
    </message>
    <message>
        <source>Open at Login</source>
        <translation>Bei Anmeldung öffnen</translation>
    </message>
    <message>
        <source>Menu Bar Permissions</source>
        <translation>Berechtigungen für die Menüleiste</translation>
    </message>
    <message>
        <source>Get Started →</source>
        <translation>Los geht’s →</translation>
    </message>
    <message>
        <source>Continue →</source>
        <translation>Weiter →</translation>
    </message>
    <message>
        <source>Start Using Tuckbay</source>
        <translation>Tuckbay verwenden</translation>
    </message>
    <message>
        <source>%1 of 3</source>
        <translation>%1 von 3</translation>
    </message>
    <message>
        <source>Tame your crowded Mac menu bar with customizable labeled shelves, optional app names, and native macOS 27 hiding.</source>
        <translation>Bändige deine volle Menüleiste mit anpassbaren, beschrifteten Fächern, optionalen App-Namen und dem nativen Ausblenden von macOS 27.</translation>
    </message>
    <message>
        <source>Custom Labeled Shelves</source>
        <translation>Eigene beschriftete Fächer</translation>
    </message>
    <message>
        <source>Keep daily essentials on the bar and drag the rest into Hidden, AI Agents, Utilities, or your own shelves.</source>
        <translation>Behalte das Wichtigste in der Leiste und ziehe den Rest in „Ausgeblendet“, „KI-Agenten“, „Dienstprogramme“ oder eigene Fächer.</translation>
    </message>
    <message>
        <source>Know Every Icon by Name</source>
        <translation>Jedes Symbol beim Namen kennen</translation>
    </message>
    <message>
        <source>Display readable app names &amp; custom aliases inside the shelf while your main menu bar stays icons-only.</source>
        <translation>Zeige lesbare App-Namen und eigene Aliasse in den Fächern, während die Menüleiste nur Symbole zeigt.</translation>
    </message>
    <message>
        <source>Start Tuckbay at Login</source>
        <translation>Tuckbay bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Keep your menu bar tidy automatically every time you sign in to your Mac.</source>
        <translation>Halte deine Menüleiste bei jeder Anmeldung am Mac automatisch aufgeräumt.</translation>
    </message>
    <message>
        <source>Open Tuckbay at Login</source>
        <translation>Tuckbay bei der Anmeldung öffnen</translation>
    </message>
    <message>
        <source>Uses native macOS Login Items — toggle off anytime in Settings.</source>
        <translation>Nutzt die Anmeldeobjekte von macOS – jederzeit in den Einstellungen abschaltbar.</translation>
    </message>
    <message>
        <source>Tip: Hold ⌘ and drag Tuckbay&apos;s icon in the menu bar to position it at the left edge of your visible items, or press ⌥⌘M from any app to toggle your shelf.</source>
        <translation>Tipp: Halte ⌘ gedrückt und ziehe das Symbol von Tuckbay in der Menüleiste an den linken Rand deiner sichtbaren Objekte, oder drücke in jeder App ⌥⌘M, um die Fächer ein- oder auszublenden.</translation>
    </message>
    <message>
        <source>Enabled · Launches quietly in your menu bar</source>
        <translation>Aktiviert · Startet unauffällig in der Menüleiste</translation>
    </message>
    <message>
        <source>Off · Open Tuckbay manually from Applications</source>
        <translation>Aus · Öffne Tuckbay selbst aus dem Ordner „Programme“</translation>
    </message>
    <message>
        <source>Grant Accessibility so Tuckbay can discover your icons and open their menus on click. Screen Recording is optional for live menu bar icon previews.</source>
        <translation>Erlaube Bedienungshilfen, damit Tuckbay deine Symbole finden und ihre Menüs per Klick öffnen kann. Bildschirmaufnahme ist optional und zeigt Live-Vorschauen der Symbole.</translation>
    </message>
    <message>
        <source>Grant Accessibility…</source>
        <translation>Bedienungshilfen erlauben …</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Bedienungshilfen</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Erforderlich</translation>
    </message>
    <message>
        <source>Reads active menu bar items, app names, and forwards clicks cleanly.</source>
        <translation>Liest aktive Objekte der Menüleiste und App-Namen und leitet Klicks sauber weiter.</translation>
    </message>
    <message>
        <source>Enable Live Icons…</source>
        <translation>Live-Symbole aktivieren …</translation>
    </message>
    <message>
        <source>Live Menu Bar Icons (Screen Recording)</source>
        <translation>Live-Symbole (Bildschirmaufnahme)</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>Why macOS asks for Screen Recording: To show live menu bar icon updates (like sync checkmarks, badges, or status indicators) when you open the shelf. Nothing is ever recorded or sent off your Mac. This is optional if you just want regular app icons without live updates.</source>
        <translation>Warum macOS nach Bildschirmaufnahme fragt: Damit beim Öffnen der Fächer aktuelle Symbole der Menüleiste erscheinen (etwa Sync-Häkchen, Kennzeichen oder Statusanzeigen). Nichts wird je aufgezeichnet oder von deinem Mac gesendet. Wer nur normale App-Symbole ohne Live-Aktualisierung möchte, braucht dies nicht.</translation>
    </message>
    <message>
        <source>Granted ✓</source>
        <translation>Erlaubt ✓</translation>
    </message>
    <message>
        <source>macOS may ask to relaunch Tuckbay after granting Screen Recording.</source>
        <translation>macOS fragt nach dem Erlauben der Bildschirmaufnahme eventuell, ob Tuckbay neu gestartet werden soll.</translation>
    </message>
    <message>
        <source>Relaunch &amp; Finish</source>
        <translation>Neu starten &amp; fertig</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::OnboardingWindowController</name>
    <message>
        <source>Welcome to Tuckbay</source>
        <translation>Willkommen bei Tuckbay</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::RuleEditorDialog</name>
    <message>
        <source>Show in Menu Bar While…</source>
        <translation>In der Menüleiste zeigen, solange …</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>Bedingung hinzufügen</translation>
    </message>
    <message>
        <source>“%1” shows in the menu bar while these hold, whatever its shelf.</source>
        <translation>„%1“ erscheint in der Menüleiste, solange diese Bedingungen gelten, in welchem Fach es auch liegt.</translation>
    </message>
    <message>
        <source>Conditions that must hold</source>
        <translation>Bedingungen, die gelten müssen</translation>
    </message>
    <message>
        <source>All of these</source>
        <translation>Alle davon</translation>
    </message>
    <message>
        <source>Any of these</source>
        <translation>Eine davon</translation>
    </message>
    <message>
        <source>Condition %1</source>
        <translation>Bedingung %1</translation>
    </message>
    <message>
        <source>Remove Condition %1</source>
        <translation>Bedingung %1 entfernen</translation>
    </message>
    <message>
        <source>Bundle identifier</source>
        <translation>Bundle-ID</translation>
    </message>
    <message>
        <source>Battery level</source>
        <translation>Batteriestand</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Interface name, such as utun3</source>
        <translation>Name des Anschlusses, etwa utun3</translation>
    </message>
    <message>
        <source>Focus name, or empty for any</source>
        <translation>Name des Fokus, leer für jeden</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Command, such as ping -c1 host</source>
        <translation>Befehl, etwa ping -c1 host</translation>
    </message>
    <message>
        <source>Run as a program and its arguments, not through a shell; it holds while the command exits with 0.</source>
        <translation>Läuft als Programm mit seinen Argumenten, nicht über eine Shell; die Bedingung gilt, solange der Befehl mit 0 endet.</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Remove Rule</source>
        <translation>Regel entfernen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::RuleEditorModel</name>
    <message>
        <source>Add a condition for the item to show.</source>
        <translation>Füge eine Bedingung hinzu, unter der das Objekt erscheint.</translation>
    </message>
    <message>
        <source>Condition %1: %2</source>
        <translation>Bedingung %1: %2</translation>
    </message>
    <message>
        <source>Enter the bundle identifier of an app.</source>
        <translation>Gib die Bundle-ID einer App ein.</translation>
    </message>
    <message>
        <source>The battery level must be between 1 % and 99 %.</source>
        <translation>Der Batteriestand muss zwischen 1 % und 99 % liegen.</translation>
    </message>
    <message>
        <source>Enter the name of a network interface.</source>
        <translation>Gib den Namen eines Netzwerkanschlusses ein.</translation>
    </message>
    <message>
        <source>The time window must not start and end at the same time.</source>
        <translation>Das Zeitfenster darf nicht zur selben Zeit beginnen und enden.</translation>
    </message>
    <message>
        <source>Enter a command to run.</source>
        <translation>Gib einen Befehl ein, der ausgeführt werden soll.</translation>
    </message>
    <message>
        <source>A command can have at most %1 words.</source>
        <translation>Ein Befehl darf höchstens %1 Wörter haben.</translation>
    </message>
    <message>
        <source>Each word of a command can be at most %1 characters long.</source>
        <translation>Jedes Wort eines Befehls darf höchstens %1 Zeichen lang sein.</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::RulesList</name>
    <message>
        <source>No item has a rule. Choose “Show in Menu Bar While…” on a tile in the shelf.</source>
        <translation>Kein Objekt hat eine Regel. Wähle „In der Menüleiste zeigen, solange …“ auf einer Kachel in Tuckbay.</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten …</translation>
    </message>
    <message>
        <source>Edit the rule of %1</source>
        <translation>Regel von %1 bearbeiten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove the rule of %1</source>
        <translation>Regel von %1 entfernen</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::SettingsView</name>
    <message>
        <source>Accessibility</source>
        <translation>Bedienungshilfen</translation>
    </message>
    <message>
        <source>Required to discover live menu bar items, read owning app names, manage layout, and trigger menus on click.</source>
        <translation>Erforderlich, um aktive Objekte der Menüleiste zu finden, die Namen ihrer Apps zu lesen, die Anordnung zu verwalten und Menüs per Klick zu öffnen.</translation>
    </message>
    <message>
        <source>Granted</source>
        <translation>Erlaubt</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Erforderlich</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>Zugriff erlauben …</translation>
    </message>
    <message>
        <source>Live Menu Bar Icons (Screen Recording)</source>
        <translation>Live-Symbole (Bildschirmaufnahme)</translation>
    </message>
    <message>
        <source>Why macOS asks for Screen Recording: Tuckbay snapshots the top menu bar when you open the shelf so apps can display live icon updates (like sync checkmarks, notification badges, or status indicators). Nothing is ever recorded or sent off your Mac. This is optional if you just want regular app icons without live updates.</source>
        <translation>Warum macOS nach Bildschirmaufnahme fragt: Tuckbay nimmt beim Öffnen der Fächer ein Bild der Menüleiste auf, damit Apps aktuelle Symbole zeigen können (etwa Sync-Häkchen, Mitteilungskennzeichen oder Statusanzeigen). Nichts wird je aufgezeichnet oder von deinem Mac gesendet. Wer nur normale App-Symbole ohne Live-Aktualisierung möchte, braucht dies nicht.</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>Enable…</source>
        <translation>Aktivieren …</translation>
    </message>
    <message>
        <source>Allow in Menu Bar (macOS 27)</source>
        <translation>In der Menüleiste erlauben (macOS 27)</translation>
    </message>
    <message>
        <source>Verify Tuckbay is allowed in System Settings → Menu Bar so its trigger icon stays pinned.</source>
        <translation>Prüfe, ob Tuckbay unter Systemeinstellungen → Menüleiste erlaubt ist, damit sein Symbol angeheftet bleibt.</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>Systemeinstellung</translation>
    </message>
    <message>
        <source>Open Menu Bar Settings</source>
        <translation>Menüleiste einstellen</translation>
    </message>
    <message>
        <source>Settings page</source>
        <translation>Einstellungsseite</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Hiding</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Verhalten</translation>
    </message>
    <message>
        <source>Launch Tuckbay at login</source>
        <translation>Tuckbay bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Auto-close Shelf after clicking an item</source>
        <translation>Fächer nach Klick auf ein Objekt schließen</translation>
    </message>
    <message>
        <source>Show tucked item count next to Tuckbay icon</source>
        <translation>Anzahl verstauter Objekte neben dem Symbol</translation>
    </message>
    <message>
        <source>Default shelf for newly launched apps</source>
        <translation>Standardfach für neu gestartete Apps</translation>
    </message>
    <message>
        <source>Where brand-new menu bar apps land the first time they appear.</source>
        <translation>Hier landen neue Apps der Menüleiste, wenn sie zum ersten Mal erscheinen.</translation>
    </message>
    <message>
        <source>Show app names on Always Visible shelf</source>
        <translation>App-Namen im Fach „Immer sichtbar“ zeigen</translation>
    </message>
    <message>
        <source>Main macOS menu bar always stays icons-only.</source>
        <translation>Die macOS-Menüleiste selbst zeigt immer nur Symbole.</translation>
    </message>
    <message>
        <source>App Name Labels &amp; Layout</source>
        <translation>App-Namen &amp; Anordnung</translation>
    </message>
    <message>
        <source>Labeled shelf layout</source>
        <translation>Anordnung beschrifteter Fächer</translation>
    </message>
    <message>
        <source>Applies to any shelf displaying icons + app names.</source>
        <translation>Gilt für jedes Fach, das Symbole und App-Namen zeigt.</translation>
    </message>
    <message>
        <source>Include Apple system menu bar extras (Control Center, etc.)</source>
        <translation>Systemsymbole von Apple (Kontrollzentrum usw.)</translation>
    </message>
    <message>
        <source>Show offline apps while in Edit Mode</source>
        <translation>Offline-Apps beim Bearbeiten zeigen</translation>
    </message>
    <message>
        <source>Updates &amp; Setup</source>
        <translation>Updates &amp; Einrichtung</translation>
    </message>
    <message>
        <source>Tuckbay %1</source>
        <translation>Tuckbay %1</translation>
    </message>
    <message>
        <source>Setup Walkthrough…</source>
        <translation>Einführung …</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Updates suchen …</translation>
    </message>
    <message>
        <source>%1 Hiding Strategy</source>
        <translation>Ausblenden unter %1</translation>
    </message>
    <message>
        <source>Apply Now</source>
        <translation>Jetzt anwenden</translation>
    </message>
    <message>
        <source>%1 Diagnostics</source>
        <translation>Diagnose unter %1</translation>
    </message>
    <message>
        <source>Inspect discovered AXExtrasMenuBar items and coordinates.</source>
        <translation>Gefundene AXExtrasMenuBar-Objekte und ihre Koordinaten prüfen.</translation>
    </message>
    <message>
        <source>Run Diagnostics</source>
        <translation>Diagnose starten</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Diagnostic report</source>
        <translation>Diagnosebericht</translation>
    </message>
    <message>
        <source>Nothing is hidden: every item stays in the main menu bar, whichever shelf it is on.</source>
        <translation>Nichts wird ausgeblendet: Jedes Objekt bleibt in der Menüleiste, egal in welchem Fach es liegt.</translation>
    </message>
    <message>
        <source>Any item moved off Always Visible (into Hidden or custom shelves) is hidden from the main menu bar.</source>
        <translation>Jedes Objekt, das „Immer sichtbar“ verlässt (nach „Ausgeblendet“ oder in eigene Fächer), wird in der Menüleiste ausgeblendet.</translation>
    </message>
    <message>
        <source>Engine Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Rules That Show Items</source>
        <translation>Regeln, die Objekte zeigen</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Reveal Hidden Items</source>
        <translation>Ausgeblendete Objekte zeigen</translation>
    </message>
    <message>
        <source>Show hidden items when the pointer rests on an empty part of the menu bar</source>
        <translation>Ausgeblendete Objekte zeigen, wenn der Zeiger auf einer leeren Stelle der Menüleiste ruht</translation>
    </message>
    <message>
        <source>Resting time</source>
        <translation>Ruhezeit</translation>
    </message>
    <message>
        <source>How long the pointer rests before the hidden items show.</source>
        <translation>Wie lange der Zeiger ruht, bevor die ausgeblendeten Objekte erscheinen.</translation>
    </message>
    <message>
        <source>Show hidden items on a click on an empty part of the menu bar</source>
        <translation>Ausgeblendete Objekte bei einem Klick auf eine leere Stelle der Menüleiste zeigen</translation>
    </message>
    <message>
        <source>Show hidden items on a scroll over the menu bar</source>
        <translation>Ausgeblendete Objekte beim Scrollen über der Menüleiste zeigen</translation>
    </message>
    <message>
        <source>Hide again after</source>
        <translation>Wieder ausblenden nach</translation>
    </message>
    <message>
        <source>Time after the pointer leaves the menu bar; never while a revealed item&apos;s menu is open.</source>
        <translation>Zeit, nachdem der Zeiger die Menüleiste verlassen hat; nie, solange das Menü eines gezeigten Objekts offen ist.</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::SettingsWindowController</name>
    <message>
        <source>Tuckbay Settings</source>
        <translation>Tuckbay-Einstellungen</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfBannersView</name>
    <message>
        <source>Accessibility Needed</source>
        <translation>Bedienungshilfen nötig</translation>
    </message>
    <message>
        <source>Grant Accessibility so Tuckbay can discover and trigger your menu bar icons.</source>
        <translation>Erlaube Bedienungshilfen, damit Tuckbay die Symbole der Menüleiste finden und auslösen kann.</translation>
    </message>
    <message>
        <source>Grant…</source>
        <translation>Erlauben …</translation>
    </message>
    <message>
        <source>Install in /Applications to Hide Icons</source>
        <translation>Zum Ausblenden nach /Applications installieren</translation>
    </message>
    <message>
        <source>macOS 27 requires Tuckbay.app to run from /Applications so MenuBarAgent never hides Tuckbay&apos;s own icon.</source>
        <translation>macOS 27 verlangt, dass Tuckbay.app aus /Applications läuft, damit MenuBarAgent nie das Symbol von Tuckbay selbst ausblendet.</translation>
    </message>
    <message>
        <source>Drag items between shelves, or click an item to rename its alias.</source>
        <translation>Ziehe Objekte zwischen Fächern oder klicke auf ein Objekt, um seinen Alias zu ändern.</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfComposerView</name>
    <message>
        <source>Shelf name (e.g., Dev Tools)</source>
        <translation>Name des Fachs (z. B. Entwicklung)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Accent:</source>
        <translation>Akzent:</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfHeaderView</name>
    <message>
        <source>TUCKBAY</source>
        <translation>TUCKBAY</translation>
    </message>
    <message>
        <source>Refresh live menu bar items</source>
        <translation>Aktive Objekte der Menüleiste aktualisieren</translation>
    </message>
    <message>
        <source>Tuckbay Settings</source>
        <translation>Tuckbay-Einstellungen</translation>
    </message>
    <message>
        <source>Filter apps across all shelves…</source>
        <translation>Apps in allen Fächern filtern …</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfItemTileView</name>
    <message>
        <source> — Offline</source>
        <translation> – offline</translation>
    </message>
    <message>
        <source> — Doesn&apos;t fit in the menu bar</source>
        <translation> – passt nicht in die Menüleiste</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Doesn&apos;t fit</source>
        <translation>Passt nicht</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>Menü öffnen</translation>
    </message>
    <message>
        <source>Secondary Click (Right-Click)</source>
        <translation>Sekundärklick (Rechtsklick)</translation>
    </message>
    <message>
        <source>Move to Shelf</source>
        <translation>In Fach bewegen</translation>
    </message>
    <message>
        <source>Rename Display Alias…</source>
        <translation>Alias umbenennen …</translation>
    </message>
    <message>
        <source>Forget Offline App</source>
        <translation>Offline-App vergessen</translation>
    </message>
    <message>
        <source>Edit Menu Bar Rule…</source>
        <translation>Menüleisten-Regel bearbeiten …</translation>
    </message>
    <message>
        <source>Show in Menu Bar While…</source>
        <translation>In der Menüleiste zeigen, solange …</translation>
    </message>
    <message>
        <source>Always Hidden</source>
        <translation>Immer ausgeblendet</translation>
    </message>
    <message>
        <source>Set Hotkey…</source>
        <translation>Tastenkürzel festlegen …</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfNoticeView</name>
    <message>
        <source>Undo</source>
        <translation>Widerrufen</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfPanel</name>
    <message>
        <source>Tuckbay</source>
        <translation>Tuckbay</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfPanelController</name>
    <message>
        <source>Tuckbay — Click to open shelf (Right-click for menu)</source>
        <translation>Tuckbay – Klicken öffnet die Fächer (Rechtsklick für Menü)</translation>
    </message>
    <message>
        <source>Open Tuckbay (%1)</source>
        <translation>Tuckbay öffnen (%1)</translation>
    </message>
    <message>
        <source>Refresh Menu Bar Items</source>
        <translation>Objekte der Menüleiste aktualisieren</translation>
    </message>
    <message>
        <source>Sync Menu Bar Layout</source>
        <translation>Menüleiste abgleichen</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Updates suchen …</translation>
    </message>
    <message>
        <source>Quit Tuckbay</source>
        <translation>Tuckbay beenden</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfPanelModel</name>
    <message numerus="yes">
        <source>%n visible</source>
        <translation>
            <numerusform>%n sichtbar</numerusform>
            <numerusform>%n sichtbar</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 visible · %2 tucked</source>
        <translation>%1 sichtbar · %2 verstaut</translation>
    </message>
    <message>
        <source>can&apos;t stay in the menu bar with native hiding</source>
        <translation>kann beim nativen Ausblenden nicht in der Menüleiste bleiben</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Bewegen</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Umordnen</translation>
    </message>
    <message>
        <source>Forget Offline App</source>
        <translation>Offline-App vergessen</translation>
    </message>
    <message>
        <source>Rename Shelf</source>
        <translation>Fach umbenennen</translation>
    </message>
    <message>
        <source>Shelf Colour</source>
        <translation>Farbe des Fachs</translation>
    </message>
    <message>
        <source>Move Shelf</source>
        <translation>Fach bewegen</translation>
    </message>
    <message>
        <source>Delete Shelf</source>
        <translation>Fach löschen</translation>
    </message>
    <message>
        <source>Deleted shelf &quot;%1&quot;; its items moved to Hidden</source>
        <translation>Fach „%1“ gelöscht; seine Objekte sind jetzt in „Ausgeblendet“</translation>
    </message>
    <message>
        <source>New Shelf</source>
        <translation>Neues Fach</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Widerrufen: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Wiederholt: %1</translation>
    </message>
    <message>
        <source>Always Hidden</source>
        <translation>Immer ausgeblendet</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfRootView</name>
    <message>
        <source>No third-party menu bar items found yet</source>
        <translation>Noch keine Objekte anderer Apps in der Menüleiste gefunden</translation>
    </message>
    <message>
        <source>Click Refresh above, or enable System Items in Settings → General to also include Apple system icons.</source>
        <translation>Klicke oben auf „Aktualisieren“ oder aktiviere Systemobjekte unter Einstellungen → Allgemein, um auch Systemsymbole von Apple einzubeziehen.</translation>
    </message>
    <message>
        <source>No items match “%1”</source>
        <translation>Keine Objekte passen zu „%1“</translation>
    </message>
    <message>
        <source>Drag items between shelves</source>
        <translation>Objekte zwischen Fächern ziehen</translation>
    </message>
    <message>
        <source>Click item to open menu</source>
        <translation>Objekt anklicken öffnet sein Menü</translation>
    </message>
    <message>
        <source>New Shelf</source>
        <translation>Neues Fach</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfSectionView</name>
    <message>
        <source>Shelf name</source>
        <translation>Name des Fachs</translation>
    </message>
    <message>
        <source>In Bar</source>
        <translation>In Leiste</translation>
    </message>
    <message>
        <source>Showing icons + app names (click for icons only)</source>
        <translation>Zeigt Symbole und App-Namen (klicken für nur Symbole)</translation>
    </message>
    <message>
        <source>Showing icons only (click to show app names)</source>
        <translation>Zeigt nur Symbole (klicken für App-Namen)</translation>
    </message>
    <message>
        <source>Rename shelf</source>
        <translation>Fach umbenennen</translation>
    </message>
    <message>
        <source>Move shelf up</source>
        <translation>Fach nach oben</translation>
    </message>
    <message>
        <source>Move shelf down</source>
        <translation>Fach nach unten</translation>
    </message>
    <message>
        <source>Delete shelf (items move back to Hidden)</source>
        <translation>Fach löschen (Objekte kommen zurück nach „Ausgeblendet“)</translation>
    </message>
    <message>
        <source>Drag menu bar items here</source>
        <translation>Objekte der Menüleiste hierher ziehen</translation>
    </message>
    <message>
        <source>Release to move here</source>
        <translation>Loslassen, um hierher zu bewegen</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Eingeklappt</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Ausgeklappt</translation>
    </message>
    <message>
        <source>Shelf colour</source>
        <translation>Farbe des Fachs</translation>
    </message>
    <message>
        <source>Set Hotkey for This Shelf…</source>
        <translation>Tastenkürzel für dieses Fach festlegen …</translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShortcutsSettingsView</name>
    <message>
        <source>Open Tuckbay</source>
        <translation>Tuckbay öffnen</translation>
    </message>
    <message>
        <source>Open a Shelf</source>
        <translation>Ein Fach öffnen</translation>
    </message>
    <message>
        <source>Open an Item&apos;s Menu</source>
        <translation>Das Menü eines Objekts öffnen</translation>
    </message>
    <message>
        <source>No item has a shortcut. Give one from an item&apos;s context menu in the shelf.</source>
        <translation>Kein Objekt hat ein Tastenkürzel. Vergib eines im Kontextmenü eines Objekts in den Fächern.</translation>
    </message>
    <message>
        <source>Open and close the shelf</source>
        <translation>Fächer öffnen und schließen</translation>
    </message>
    <message>
        <source>From any application.</source>
        <translation>Aus jeder App.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clear the shortcut of %1</source>
        <translation>Tastenkürzel von %1 löschen</translation>
    </message>
    <message>
        <source>%1 is used by %2 and does nothing here.</source>
        <translation>%1 wird von %2 benutzt und bewirkt hier nichts.</translation>
    </message>
    <message>
        <source>%1 can&apos;t be used: another application may hold it.</source>
        <translation>%1 kann nicht benutzt werden: Eine andere App belegt es vielleicht.</translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::DBusMenuImporter</name>
    <message>
        <source>LayoutUpdated of type &quot;%1&quot;, not &quot;ui&quot;, is ignored</source>
        <translation>LayoutUpdated mit dem Typ „%1“ statt „ui“ wird ignoriert</translation>
    </message>
    <message>
        <source>AboutToShow(%1) failed: %2</source>
        <translation>AboutToShow(%1) fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>the click on entry %1 was not delivered: %2</source>
        <translation>der Klick auf Eintrag %1 wurde nicht zugestellt: %2</translation>
    </message>
    <message>
        <source>entry %1 is on beside another radio entry; it is shown off</source>
        <translation>Eintrag %1 ist neben einem anderen Optionseintrag eingeschaltet; er wird ausgeschaltet gezeigt</translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::StatusItemProxy</name>
    <message>
        <source>Its process is unknown: %1</source>
        <translation>Sein Prozess ist unbekannt: %1</translation>
    </message>
    <message>
        <source>Reading its properties failed: %1</source>
        <translation>Seine Eigenschaften konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Its properties came as %1, not a{sv}</source>
        <translation>Seine Eigenschaften kamen als %1, nicht als a{sv}</translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::StatusNotifierHost</name>
    <message>
        <source>Could not take the name %1: %2</source>
        <translation>Der Name %1 konnte nicht belegt werden: %2</translation>
    </message>
    <message>
        <source>The watcher did not list its items: %1</source>
        <translation>Der Watcher hat seine Objekte nicht aufgelistet: %1</translation>
    </message>
    <message>
        <source>The watcher listed its items as %1, not as a list of strings</source>
        <translation>Der Watcher hat seine Objekte als %1 aufgelistet, nicht als Liste von Zeichenketten</translation>
    </message>
    <message>
        <source>The watcher did not take this host: %1</source>
        <translation>Der Watcher hat diesen Host nicht angenommen: %1</translation>
    </message>
    <message>
        <source>Ignored the entry &quot;%1&quot;: not a bus name and object path</source>
        <translation>Eintrag „%1“ ignoriert: kein Busname mit Objektpfad</translation>
    </message>
    <message>
        <source>Ignored the items past the first %1: too many items</source>
        <translation>Objekte nach den ersten %1 ignoriert: zu viele Objekte</translation>
    </message>
    <message>
        <source>Ignored the items of %1 past its first %2: too many items</source>
        <translation>Objekte von %1 nach den ersten %2 ignoriert: zu viele Objekte</translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::StatusNotifierWatcher</name>
    <message>
        <source>Could not serve %1: the path is taken</source>
        <translation>%1 konnte nicht angeboten werden: Der Pfad ist belegt</translation>
    </message>
    <message>
        <source>Could not take %1: %2</source>
        <translation>%1 konnte nicht belegt werden: %2</translation>
    </message>
    <message>
        <source>%1 is served by another program</source>
        <translation>%1 wird von einem anderen Programm angeboten</translation>
    </message>
    <message>
        <source>Refused %1(&quot;%2&quot;) from %3: %4</source>
        <translation>%1(„%2“) von %3 abgelehnt: %4</translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::TrayController</name>
    <message>
        <source>Tuckbay is the desktop&apos;s status item watcher</source>
        <translation>Tuckbay ist der Watcher für die Statusobjekte des Schreibtischs</translation>
    </message>
    <message>
        <source>Another program is the desktop&apos;s status item watcher</source>
        <translation>Ein anderes Programm ist der Watcher für die Statusobjekte des Schreibtischs</translation>
    </message>
    <message>
        <source>%1 at %2 (hidden)</source>
        <translation>%1 unter %2 (ausgeblendet)</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 unter %2</translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::TrayHidingStatus</name>
    <message>
        <source>Linux</source>
        <translation>Linux</translation>
    </message>
    <message>
        <source>Shelf Launcher Only (Don&apos;t Hide)</source>
        <translation>Nur Fächer als Starter (nicht ausblenden)</translation>
    </message>
    <message>
        <source>Hide from the Panel (Recommended)</source>
        <translation>In der Leiste ausblenden (empfohlen)</translation>
    </message>
    <message>
        <source>Uses Tuckbay purely as an organized multi-shelf launcher without changing what the desktop&apos;s panel shows.</source>
        <translation>Nutzt Tuckbay nur als geordneten Starter mit mehreren Fächern, ohne zu ändern, was die Leiste des Schreibtischs zeigt.</translation>
    </message>
    <message>
        <source>Tuckbay keeps the desktop&apos;s list of status items and tells the panel only about the Always Visible items.</source>
        <translation>Tuckbay führt die Liste der Statusobjekte des Schreibtischs und nennt der Leiste nur die Objekte aus „Immer sichtbar“.</translation>
    </message>
    <message>
        <source>Another program keeps this desktop&apos;s status items, so Tuckbay cannot hide any: it works as a shelf launcher</source>
        <translation>Ein anderes Programm führt die Statusobjekte dieses Schreibtischs, daher kann Tuckbay keine ausblenden: Es arbeitet als Starter mit Fächern</translation>
    </message>
    <message>
        <source>Shelf launcher only (hiding disabled)</source>
        <translation>Nur Fächer als Starter (Ausblenden aus)</translation>
    </message>
    <message numerus="yes">
        <source>Hiding %n item(s) from the panel</source>
        <translation>
            <numerusform>%n Objekt in der Leiste ausgeblendet</numerusform>
            <numerusform>%n Objekte in der Leiste ausgeblendet</numerusform>
        </translation>
    </message>
</context>
</TS>
