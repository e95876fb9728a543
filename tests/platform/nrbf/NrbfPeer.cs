// The .NET side of the codec tests: BinaryFormatter writes sample graphs and reads any file back.
// Built as NrbfPeer.exe, so its classes live in the library "NrbfPeer, Version=0.0.0.0, ...".
//   write NAME OUT   serializes the sample graph NAME ("plain" or "shared") to OUT
//   describe IN      deserializes IN and prints the graph: every field in declaration order, texts as
//                    hex of UTF-8, floating-point numbers as bit patterns, a repeated object as @n
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Sample {
[Serializable]
public class Item {
    public int id;
    public string label;
}

[Serializable]
public struct Point {
    public int x;
    public int y;
}

[Serializable]
public class Everything {
    public bool flag;
    public byte b;
    public sbyte sb;
    public char c;
    public short s16;
    public ushort u16;
    public int i32;
    public uint u32;
    public long i64;
    public ulong u64;
    public float f32;
    public double f64;
    public decimal dec;
    public DateTime when;
    public TimeSpan span;
    public string text;
    public string missing;
    public string longText;
    public int[] numbers;
    public string[] words;
    public object[] things;
    public Item first;
    public Item second;
    public Item again;
    public Everything self;
    public Point where;
    public Point[] path;
    public Item[] items;
    public int[,] grid;
    public int[][] jagged;
    public float[] weights;
}
}

static class Peer {
    static Sample.Everything Plain() {
        var e = new Sample.Everything();
        e.flag = true;
        e.b = 200;
        e.sb = -5;
        e.c = '\u00e9';
        e.s16 = -300;
        e.u16 = 60000;
        e.i32 = -7;
        e.u32 = 4000000000;
        e.i64 = -9000000000;
        e.u64 = 18000000000000000000;
        e.f32 = 1.5f;
        e.f64 = -0.0;
        e.dec = 1.25m;
        e.when = new DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind.Utc);
        e.span = TimeSpan.FromSeconds(90.5);
        e.text = "h\u00e9llo";
        e.longText = new string('z', 200);
        e.numbers = new int[] {1, -2, 3};
        string w = "w";
        e.words = new string[] {w, null, null, w, "v"};
        e.things = new object[] {5, null, "t", 2.5, null, null, null};
        e.first = new Sample.Item {id = 1, label = "one"};
        e.second = new Sample.Item {id = 2};
        e.where = new Sample.Point {x = 3, y = 4};
        e.path = new Sample.Point[] {new Sample.Point {x = 1, y = 2}, new Sample.Point {x = 5, y = 6}};
        e.items = new Sample.Item[] {e.first, null, new Sample.Item {id = 3, label = "three"}};
        e.grid = new int[2, 3] {{1, 2, 3}, {4, 5, 6}};
        e.jagged = new int[][] {new int[] {7}, null};
        e.weights = new float[] {0.25f};
        return e;
    }

    // References back to objects already written, the root among them.
    static Sample.Everything Shared() {
        var e = Plain();
        e.again = e.first;
        e.self = e;
        return e;
    }

    static string Hex(string s) {
        var hex = new StringBuilder("x");
        foreach (byte b in Encoding.UTF8.GetBytes(s)) hex.Append(b.ToString("x2"));
        return hex.ToString();
    }

    class Describer {
        readonly StringBuilder output = new StringBuilder();
        readonly Dictionary<object, int> seen = new Dictionary<object, int>(new Identity());

        class Identity : IEqualityComparer<object> {
            public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
            public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
        }

        public override string ToString() { return output.ToString(); }

        public void Value(object v, string indent) {
            if (v == null) { output.Append("null\n"); return; }
            Type t = v.GetType();
            if (v is float) { output.Append("float ").Append(BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0).ToString("x8")).Append('\n'); return; }
            if (v is double) { output.Append("double ").Append(BitConverter.DoubleToInt64Bits((double)v).ToString("x16")).Append('\n'); return; }
            if (v is char) { output.Append("char ").Append(((int)(char)v).ToString()).Append('\n'); return; }
            if (v is DateTime) { output.Append("datetime ").Append(((DateTime)v).ToBinary().ToString()).Append('\n'); return; }
            if (t.IsPrimitive || v is decimal || v is TimeSpan) {
                output.Append(t.Name).Append(' ').Append(Convert.ToString(v, System.Globalization.CultureInfo.InvariantCulture)).Append('\n');
                return;
            }
            if (!t.IsValueType) {
                int n;
                if (seen.TryGetValue(v, out n)) { output.Append('@').Append(n).Append('\n'); return; }
                seen.Add(v, seen.Count);
            }
            if (v is string) { output.Append("string ").Append(Hex((string)v)).Append('\n'); return; }
            var array = v as Array;
            if (array != null) {
                output.Append(t.Name).Append(" [");
                for (int d = 0; d < array.Rank; ++d) output.Append(d == 0 ? "" : ",").Append(array.GetLength(d));
                output.Append("]\n");
                foreach (object element in array) {
                    output.Append(indent).Append("  - ");
                    Value(element, indent + "    ");
                }
                return;
            }
            output.Append(t.FullName).Append('\n');
            foreach (FieldInfo f in t.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)) {
                output.Append(indent).Append("  ").Append(f.Name).Append(": ");
                Value(f.GetValue(v), indent + "    ");
            }
        }
    }

    static int Main(string[] args) {
        try {
            if (args[0] == "write") {
                object graph = args[1] == "shared" ? Shared() : Plain();
                using (var stream = File.Create(args[2])) new BinaryFormatter().Serialize(stream, graph);
                return 0;
            }
            if (args[0] == "describe") {
                object root;
                using (var stream = File.OpenRead(args[1])) root = new BinaryFormatter().Deserialize(stream);
                var describer = new Describer();
                describer.Value(root, "");
                Console.Out.Write(describer.ToString());
                return 0;
            }
            Console.Error.WriteLine("unknown command " + args[0]);
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}
