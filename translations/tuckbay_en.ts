<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AppSettings</name>
    <message>
        <source>Always Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2-Column Tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-Column Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Native macOS 27 Hiding (Recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left-Edge Barrier + Rearrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf Launcher Only (Don&apos;t Hide)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uses macOS 27&apos;s native MenuBarAgent allowlist so only Always Visible items appear in the menu bar — instant, zero-flicker hiding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Places Tuckbay&apos;s barrier at the left edge of Always Visible items and tucks hidden items to the left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uses Tuckbay purely as an organized multi-shelf launcher without modifying macOS menu bar visibility.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBusMenuEntry</name>
    <message>
        <source>entry %1: %2 is of type &quot;%3&quot;, not &quot;%4&quot;; its default is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1: %2 &quot;%3&quot; is unknown; its default is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1: label cut to %2 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1: icon-name is not an icon&apos;s name; no theme icon is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1: icon-data of %2 bytes is no image of at most %3 x %3 pixels within %4 bytes; no icon is shown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBusMenuLayout</name>
    <message>
        <source>entry %1 appears more than once; only its first place is kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the menu is more than %1 levels deep; deeper entries are left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the menu has more than %1 entries; the rest are left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1 has a child that is no entry; it is left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the menu&apos;s layout could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the menu&apos;s layout is of type &quot;%1&quot;, not &quot;u%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ItemsPropertiesUpdated of type &quot;%1&quot;, not &quot;a(ia{sv})a(ias)&quot;, is ignored</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>Tuckbay cannot keep its settings in “%1”: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayoutFile</name>
    <message>
        <source>it is larger than %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a link to a file that does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the layout would be larger than %1, which Tuckbay could not read back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing more could be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacOSMenuBarController</name>
    <message>
        <source>Hiding Engine: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuBarDiagnosticReport</name>
    <message>
        <source>Granted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Granted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OS: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessibility: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Recording: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu Bar Height: %1 pt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discovered Status Items: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <source>“%1” is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is a link to something that does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” could not be made: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RuleDescription</name>
    <message>
        <source>“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its app is frontmost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An app is running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery is below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On battery power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A network interface is up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Focus mode is on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A command succeeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery below %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus %1 is on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Between %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 exits with 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All of these: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any of these: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message>
        <source>Always Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI Agents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShelfAccentColor</name>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Violet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sky</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emerald</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rose</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateFeedOption</name>
    <message>
        <source>Check for updates at &lt;url&gt; (https only) instead of the built-in feed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--update-feed needs an https URL with a host, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>“%1” is not UTF-8 text, so it names no file Tuckbay can find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another Tuckbay runs on “%1”; a tour needs a folder of its own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another Tuckbay runs on “%1” but does not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--desktop needs a session bus: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--desktop organises this desktop: it takes no --scenario, --controls, --report-shown or --tour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot start %1 with the scenario&apos;s layout: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay on the simulated macOS desktop, or with --desktop on this Linux desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The simulated desktop (JSON).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Tuckbay&apos;s files and settings in &lt;folder&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the Simulated Mac window, to launch and quit applications and set permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &quot;shown&quot; once the menu bar with Tuckbay&apos;s item has been painted (for timing starts).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organise the status items of this Linux desktop, which applications publish on the session bus, instead of the simulated Mac&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Walk through Tuckbay&apos;s windows, save a picture of the screen at each step into &lt;folder&gt;, then quit.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::AppCoordinator</name>
    <message>
        <source>%1 is currently offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 can&apos;t stay in the menu bar with native hiding: its app has no bundle identifier to allow. The barrier strategy in Settings can show it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t trigger %1 — check Accessibility permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned &quot;%1&quot; to Always Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden from menu bar → %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moved &quot;%1&quot; to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created shelf &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated label for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay&apos;s icon doesn&apos;t fit in the menu bar — press %1 to open the shelf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::HotkeyBindings</name>
    <message>
        <source>Open Tuckbay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is used by %2, so it can&apos;t open Tuckbay. Choose another shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 can&apos;t be used: another application may hold it. Choose another shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shelf always has a shortcut: type another to change it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already used by %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::MenuBarHidingEngine</name>
    <message>
        <source>macOS 27</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Can&apos;t stay in the menu bar with native hiding (no bundle identifier): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spacer barrier expanded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spacer barrier idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalog Only (hiding disabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Won&apos;t move to its place in the Always Visible order: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::NativeMacOS27HidingBridge</name>
    <message>
        <source>MenuBarClientCore.framework not found on this macOS version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MBAssessmentMode classes unavailable in MenuBarClientCore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused — move Tuckbay.app to /Applications so macOS 27 keeps its icon visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready (macOS 27 native MenuBarAgent allowlist)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not construct MBAssessmentModeConfiguration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not activate MBAssessmentModeAssertion</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Active — %n Always Visible app(s) shown in menu bar</source>
        <translation>
            <numerusform>Active — %n Always Visible app shown in menu bar</numerusform>
            <numerusform>Active — %n Always Visible apps shown in menu bar</numerusform>
        </translation>
    </message>
    <message>
        <source>Inactive — all menu bar items visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activation warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not initialized</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ShelfStore</name>
    <message>
        <source>it is damaged or not a shelf layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay could read your shelf layout again and shows it now. Changes made while it showed the default shelves were not kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay couldn&apos;t read your shelf layout (%1) and started from the defaults. The old file was moved to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your shelf layout was written by a newer version of Tuckbay. A copy of it was kept at %1 before saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay couldn&apos;t read your shelf layout (%1) and shows the default shelves for now. The file stays as it is at %2 and nothing is saved over it; Tuckbay reads it again with the next change and at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your shelf layout was saved, but the system could not confirm that it reached the disk (%1): a power cut now could bring back the layout saved before. Tuckbay saves it again with the next change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t save your shelf layout: %1. The last saved layout stays at %2; your changes stay in Tuckbay and are saved with the next change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the layout file at %1 could not be read (%2) nor moved aside (%3), so it is kept as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no copy could be kept of the layout a newer version of Tuckbay wrote (%1), so it is kept as it is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::SingleInstance</name>
    <message>
        <source>Tuckbay cannot keep its files in “%1”: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay cannot lock “%1”: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::Tour</name>
    <message>
        <source>cannot replace %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::UpdateChecker</name>
    <message>
        <source>Unable to reach %1. Check your internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are currently running Tuckbay %1.

What&apos;s new:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are currently running Tuckbay %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay %1 is Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re Up to Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay %1 is currently the newest version available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::sim::ApplicationMenu</name>
    <message>
        <source>Menu of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::sim::DesktopWindow</name>
    <message>
        <source>Simulated desktop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::sim::MenuBarWindow</name>
    <message>
        <source>Simulated menu bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::sim::SimulatedMacWindow</name>
    <message>
        <source>Simulated Mac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command-drag an item in the menu bar with Control held to move it there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy &amp;&amp; Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command-Drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Battery Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Front</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::AliasEditorBar</name>
    <message>
        <source>Alias:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::HotkeyDialog</name>
    <message>
        <source>Set Hotkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the shortcut that opens the menu of “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the shortcut that opens the shelf showing only “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::HotkeyRecorder</name>
    <message>
        <source>This key can&apos;t be part of a shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A shortcut needs %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type shortcut…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 or %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::OnboardingView</name>
    <message>
        <source>← Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Tuckbay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open at Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu Bar Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Started →</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue →</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Using Tuckbay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tame your crowded Mac menu bar with customizable labeled shelves, optional app names, and native macOS 27 hiding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Labeled Shelves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep daily essentials on the bar and drag the rest into Hidden, AI Agents, Utilities, or your own shelves.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Know Every Icon by Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display readable app names &amp; custom aliases inside the shelf while your main menu bar stays icons-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Tuckbay at Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep your menu bar tidy automatically every time you sign in to your Mac.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Tuckbay at Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uses native macOS Login Items — toggle off anytime in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: Hold ⌘ and drag Tuckbay&apos;s icon in the menu bar to position it at the left edge of your visible items, or press ⌥⌘M from any app to toggle your shelf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled · Launches quietly in your menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off · Open Tuckbay manually from Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant Accessibility so Tuckbay can discover your icons and open their menus on click. Screen Recording is optional for live menu bar icon previews.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant Accessibility…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads active menu bar items, app names, and forwards clicks cleanly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Live Icons…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live Menu Bar Icons (Screen Recording)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Why macOS asks for Screen Recording: To show live menu bar icon updates (like sync checkmarks, badges, or status indicators) when you open the shelf. Nothing is ever recorded or sent off your Mac. This is optional if you just want regular app icons without live updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Granted ✓</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS may ask to relaunch Tuckbay after granting Screen Recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relaunch &amp; Finish</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::OnboardingWindowController</name>
    <message>
        <source>Welcome to Tuckbay</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::RuleEditorDialog</name>
    <message>
        <source>Show in Menu Bar While…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” shows in the menu bar while these hold, whatever its shelf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conditions that must hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All of these</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any of these</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Condition %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bundle identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface name, such as utun3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus name, or empty for any</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command, such as ping -c1 host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run as a program and its arguments, not through a shell; it holds while the command exits with 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::RuleEditorModel</name>
    <message>
        <source>Add a condition for the item to show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the bundle identifier of an app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The battery level must be between 1 % and 99 %.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the name of a network interface.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time window must not start and end at the same time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a command to run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A command can have at most %1 words.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each word of a command can be at most %1 characters long.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::RulesList</name>
    <message>
        <source>No item has a rule. Choose “Show in Menu Bar While…” on a tile in the shelf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the rule of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the rule of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::SettingsView</name>
    <message>
        <source>Accessibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required to discover live menu bar items, read owning app names, manage layout, and trigger menus on click.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Granted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live Menu Bar Icons (Screen Recording)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Why macOS asks for Screen Recording: Tuckbay snapshots the top menu bar when you open the shelf so apps can display live icon updates (like sync checkmarks, notification badges, or status indicators). Nothing is ever recorded or sent off your Mac. This is optional if you just want regular app icons without live updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow in Menu Bar (macOS 27)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify Tuckbay is allowed in System Settings → Menu Bar so its trigger icon stays pinned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Menu Bar Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hiding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Tuckbay at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-close Shelf after clicking an item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show tucked item count next to Tuckbay icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default shelf for newly launched apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where brand-new menu bar apps land the first time they appear.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show app names on Always Visible shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main macOS menu bar always stays icons-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Name Labels &amp; Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Labeled shelf layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applies to any shelf displaying icons + app names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include Apple system menu bar extras (Control Center, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show offline apps while in Edit Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates &amp; Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup Walkthrough…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Hiding Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inspect discovered AXExtrasMenuBar items and coordinates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagnostic report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing is hidden: every item stays in the main menu bar, whichever shelf it is on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any item moved off Always Visible (into Hidden or custom shelves) is hidden from the main menu bar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Engine Status: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rules That Show Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal Hidden Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show hidden items when the pointer rests on an empty part of the menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resting time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long the pointer rests before the hidden items show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show hidden items on a click on an empty part of the menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show hidden items on a scroll over the menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide again after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time after the pointer leaves the menu bar; never while a revealed item&apos;s menu is open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::SettingsWindowController</name>
    <message>
        <source>Tuckbay Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfBannersView</name>
    <message>
        <source>Accessibility Needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant Accessibility so Tuckbay can discover and trigger your menu bar icons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install in /Applications to Hide Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS 27 requires Tuckbay.app to run from /Applications so MenuBarAgent never hides Tuckbay&apos;s own icon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag items between shelves, or click an item to rename its alias.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfComposerView</name>
    <message>
        <source>Shelf name (e.g., Dev Tools)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accent:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfHeaderView</name>
    <message>
        <source>TUCKBAY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh live menu bar items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter apps across all shelves…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfItemTileView</name>
    <message>
        <source> — Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> — Doesn&apos;t fit in the menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doesn&apos;t fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary Click (Right-Click)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Display Alias…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget Offline App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Menu Bar Rule…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Menu Bar While…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Hotkey…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfNoticeView</name>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfPanel</name>
    <message>
        <source>Tuckbay</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfPanelController</name>
    <message>
        <source>Tuckbay — Click to open shelf (Right-click for menu)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Tuckbay (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Menu Bar Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Menu Bar Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Tuckbay</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfPanelModel</name>
    <message numerus="yes">
        <source>%n visible</source>
        <translation>
            <numerusform>%n visible</numerusform>
            <numerusform>%n visible</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 visible · %2 tucked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can&apos;t stay in the menu bar with native hiding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget Offline App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted shelf &quot;%1&quot;; its items moved to Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Hidden</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfRootView</name>
    <message>
        <source>No third-party menu bar items found yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Refresh above, or enable System Items in Settings → General to also include Apple system icons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items match “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag items between shelves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click item to open menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Shelf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShelfSectionView</name>
    <message>
        <source>Shelf name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing icons + app names (click for icons only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing icons only (click to show app names)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move shelf up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move shelf down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete shelf (items move back to Hidden)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag menu bar items here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release to move here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Hotkey for This Shelf…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::ui::ShortcutsSettingsView</name>
    <message>
        <source>Open Tuckbay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an Item&apos;s Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No item has a shortcut. Give one from an item&apos;s context menu in the shelf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open and close the shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From any application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the shortcut of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is used by %2 and does nothing here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 can&apos;t be used: another application may hold it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::DBusMenuImporter</name>
    <message>
        <source>LayoutUpdated of type &quot;%1&quot;, not &quot;ui&quot;, is ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AboutToShow(%1) failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the click on entry %1 was not delivered: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1 is on beside another radio entry; it is shown off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::StatusItemProxy</name>
    <message>
        <source>Its process is unknown: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading its properties failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its properties came as %1, not a{sv}</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::StatusNotifierHost</name>
    <message>
        <source>Could not take the name %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The watcher did not list its items: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The watcher listed its items as %1, not as a list of strings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The watcher did not take this host: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored the entry &quot;%1&quot;: not a bus name and object path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored the items past the first %1: too many items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored the items of %1 past its first %2: too many items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::StatusNotifierWatcher</name>
    <message>
        <source>Could not serve %1: the path is taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not take %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is served by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused %1(&quot;%2&quot;) from %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::TrayController</name>
    <message>
        <source>Tuckbay is the desktop&apos;s status item watcher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program is the desktop&apos;s status item watcher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at %2 (hidden)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tuckbay::xdg::TrayHidingStatus</name>
    <message>
        <source>Linux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf Launcher Only (Don&apos;t Hide)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide from the Panel (Recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uses Tuckbay purely as an organized multi-shelf launcher without changing what the desktop&apos;s panel shows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuckbay keeps the desktop&apos;s list of status items and tells the panel only about the Always Visible items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program keeps this desktop&apos;s status items, so Tuckbay cannot hide any: it works as a shelf launcher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf launcher only (hiding disabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Hiding %n item(s) from the panel</source>
        <translation>
            <numerusform>Hiding %n item from the panel</numerusform>
            <numerusform>Hiding %n items from the panel</numerusform>
        </translation>
    </message>
</context>
</TS>
