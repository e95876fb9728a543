// The .NET side of the player-file and SDK-settings tests: BinaryFormatter writes and reads UserData and
// Vostrel.VostrelGameConfig records. Built as GunSim.exe, so its library name is the one the game writes.
//   write FIELDS OUT            builds a UserData from a fields file and serializes it to OUT
//   read IN FIELDS              deserializes IN and writes its fields (exit 3 when the root is another class)
//   write-other OUT             serializes a record of another class (the SDK's settings, as they start)
//   write-settings FIELDS OUT   the same as write, for the SDK's settings
//   read-settings IN FIELDS     the same as read, for the SDK's settings
// Fields file: one "name value" line per field in declaration order; doubles as their 64-bit pattern
// in hex, texts as "x" + hex of their UTF-8 bytes ("-" for null), one "questValue" line per entry,
// switches as 1 or 0.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class UserData {
    public double playerGold = 0;
    public double playerGem = 0;
    public string playerName = "You";
    public int playerRanking = 15015;
    public bool firstInGame = true;
    public int gameIndex = 1;
    public int maxLevel = 1;
    public bool soundOn = true;
    public bool vibrateOn = true;
    public bool musicOn = true;
    public ulong lastSpinTime = 631139040000000000;
    public ulong lastRewardWeekTime = 631139040000000000;
    public int lastDay = -1;
    public int wasPurcharInToday = 0;
    public Dictionary<string, double> questValue = new Dictionary<string, double>();
    public int currentQuestId = 0;
    public int questTurn = 0;
    public string currentRewardType = "Null";
    public double currentReward = 0;
}

namespace Vostrel {
[Serializable]
public class VostrelGameConfig {
    public string notificationTitle = "We miss you, hero";
    public string notificationDesc = "Come back and fight!!";
    public bool isInternetConnectionRequired = false;
}
}

static class Peer {
    static string Text(string s) {
        if (s == null) return "-";
        var hex = new StringBuilder("x");
        foreach (byte b in Encoding.UTF8.GetBytes(s)) hex.Append(b.ToString("x2"));
        return hex.ToString();
    }

    static string ParseText(string s) {
        if (s == "-") return null;
        var bytes = new byte[(s.Length - 1) / 2];
        for (int i = 0; i < bytes.Length; ++i) bytes[i] = byte.Parse(s.Substring(1 + 2 * i, 2), NumberStyles.HexNumber);
        return Encoding.UTF8.GetString(bytes);
    }

    static string Number(double d) { return BitConverter.DoubleToInt64Bits(d).ToString("x16"); }

    static double ParseNumber(string s) {
        return BitConverter.Int64BitsToDouble(long.Parse(s, NumberStyles.HexNumber));
    }

    static string Flag(bool b) { return b ? "1" : "0"; }

    static string Format(UserData d) {
        var o = new StringBuilder();
        Action<string, string> line = (name, value) => o.Append(name).Append(' ').Append(value).Append('\n');
        var inv = CultureInfo.InvariantCulture;
        line("playerGold", Number(d.playerGold));
        line("playerGem", Number(d.playerGem));
        line("playerName", Text(d.playerName));
        line("playerRanking", d.playerRanking.ToString(inv));
        line("firstInGame", Flag(d.firstInGame));
        line("gameIndex", d.gameIndex.ToString(inv));
        line("maxLevel", d.maxLevel.ToString(inv));
        line("soundOn", Flag(d.soundOn));
        line("vibrateOn", Flag(d.vibrateOn));
        line("musicOn", Flag(d.musicOn));
        line("lastSpinTime", d.lastSpinTime.ToString(inv));
        line("lastRewardWeekTime", d.lastRewardWeekTime.ToString(inv));
        line("lastDay", d.lastDay.ToString(inv));
        line("wasPurcharInToday", d.wasPurcharInToday.ToString(inv));
        if (d.questValue == null) {
            line("questValue", "-");
        } else {
            foreach (var entry in d.questValue) line("questValue", Text(entry.Key) + " " + Number(entry.Value));
        }
        line("currentQuestId", d.currentQuestId.ToString(inv));
        line("questTurn", d.questTurn.ToString(inv));
        line("currentRewardType", Text(d.currentRewardType));
        line("currentReward", Number(d.currentReward));
        return o.ToString();
    }

    static UserData Parse(string[] lines) {
        var d = new UserData();
        var inv = CultureInfo.InvariantCulture;
        foreach (string l in lines) {
            if (l.Length == 0) continue;
            string[] p = l.Split(' ');
            switch (p[0]) {
                case "playerGold": d.playerGold = ParseNumber(p[1]); break;
                case "playerGem": d.playerGem = ParseNumber(p[1]); break;
                case "playerName": d.playerName = ParseText(p[1]); break;
                case "playerRanking": d.playerRanking = int.Parse(p[1], inv); break;
                case "firstInGame": d.firstInGame = p[1] == "1"; break;
                case "gameIndex": d.gameIndex = int.Parse(p[1], inv); break;
                case "maxLevel": d.maxLevel = int.Parse(p[1], inv); break;
                case "soundOn": d.soundOn = p[1] == "1"; break;
                case "vibrateOn": d.vibrateOn = p[1] == "1"; break;
                case "musicOn": d.musicOn = p[1] == "1"; break;
                case "lastSpinTime": d.lastSpinTime = ulong.Parse(p[1], inv); break;
                case "lastRewardWeekTime": d.lastRewardWeekTime = ulong.Parse(p[1], inv); break;
                case "lastDay": d.lastDay = int.Parse(p[1], inv); break;
                case "wasPurcharInToday": d.wasPurcharInToday = int.Parse(p[1], inv); break;
                case "questValue":
                    if (p[1] == "-") d.questValue = null;
                    else d.questValue.Add(ParseText(p[1]), ParseNumber(p[2]));
                    break;
                case "currentQuestId": d.currentQuestId = int.Parse(p[1], inv); break;
                case "questTurn": d.questTurn = int.Parse(p[1], inv); break;
                case "currentRewardType": d.currentRewardType = ParseText(p[1]); break;
                case "currentReward": d.currentReward = ParseNumber(p[1]); break;
                default: throw new FormatException("unknown field " + p[0]);
            }
        }
        return d;
    }

    static string FormatSettings(Vostrel.VostrelGameConfig c) {
        return "notificationTitle " + Text(c.notificationTitle) + "\n" +
               "notificationDesc " + Text(c.notificationDesc) + "\n" +
               "isInternetConnectionRequired " + Flag(c.isInternetConnectionRequired) + "\n";
    }

    static Vostrel.VostrelGameConfig ParseSettings(string[] lines) {
        var c = new Vostrel.VostrelGameConfig();
        foreach (string l in lines) {
            if (l.Length == 0) continue;
            string[] p = l.Split(' ');
            switch (p[0]) {
                case "notificationTitle": c.notificationTitle = ParseText(p[1]); break;
                case "notificationDesc": c.notificationDesc = ParseText(p[1]); break;
                case "isInternetConnectionRequired": c.isInternetConnectionRequired = p[1] == "1"; break;
                default: throw new FormatException("unknown field " + p[0]);
            }
        }
        return c;
    }

    static object Deserialize(string path) {
        using (var stream = File.OpenRead(path)) return new BinaryFormatter().Deserialize(stream);
    }

    static int WrongRoot(object root) {
        Console.Error.WriteLine("root is " + (root == null ? "null" : root.GetType().FullName));
        return 3;
    }

    static void Serialize(string path, object graph) {
        using (var stream = File.Create(path)) new BinaryFormatter().Serialize(stream, graph);
    }

    static int Main(string[] args) {
        try {
            switch (args[0]) {
                case "write":
                    Serialize(args[2], Parse(File.ReadAllLines(args[1], Encoding.UTF8)));
                    return 0;
                case "write-other":
                    Serialize(args[1], new Vostrel.VostrelGameConfig());
                    return 0;
                case "read": {
                    object root = Deserialize(args[1]);
                    var data = root as UserData;
                    if (data == null) return WrongRoot(root);
                    File.WriteAllText(args[2], Format(data), new UTF8Encoding(false));
                    return 0;
                }
                case "write-settings":
                    Serialize(args[2], ParseSettings(File.ReadAllLines(args[1], Encoding.UTF8)));
                    return 0;
                case "read-settings": {
                    object root = Deserialize(args[1]);
                    var settings = root as Vostrel.VostrelGameConfig;
                    if (settings == null) return WrongRoot(root);
                    File.WriteAllText(args[2], FormatSettings(settings), new UTF8Encoding(false));
                    return 0;
                }
            }
            Console.Error.WriteLine("unknown command " + args[0]);
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}
