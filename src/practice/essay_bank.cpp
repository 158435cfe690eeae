// The essay drill's application questions of the management-systems course:
// data-flow diagrams and decision tables, control-structure charts, E-R
// diagrams and relational models, database, form, menu and report tasks, and
// short programs whose output is asked. For each question, what "图示" does
// (show the figure the question talks about, or write the question again) and
// what "答案" does (write the model answer, or show the model-answer diagram
// when the answer is a drawing). Texts are lines joined by CR LF.
#include "practice/essay_bank.h"

namespace practice {
namespace {

// A button that has nothing to do for the question.
constexpr EssayRow kNoRow{};

constexpr EssayRow figures(std::string_view first, std::string_view second = {}) {
    return {.kind = EssayRow::Figures, .figures = {first, second}};
}

constexpr EssayRow text(std::string_view lines) { return {.kind = EssayRow::Text, .text = lines}; }

// 系统分析: 需求分析和系统逻辑模型的建立
constexpr std::string_view kDataFlowModelQ1 =
    "   1.请绘制某工厂采购部材料供应计划的数据流程图，其处理过程如下：\r\n"
    "  （1）计算生产材料用量。采购部根据生产部提供的生产计划和技术部提供的材料消耗定额，计算出各种产品的材料需要量，经分类、合并后，得到生产材料用量表；这个表除保存自用外，还要复制送厂部。\r\n"
    "  （2）计算材料净需用量。根据生产材料用量和库存文件中材料期初库存、储备定额等数据计算材料净需用（采购）量表，并保存。\r\n"
    "  （3）制定采购资金计划。根据材料净需用量表中需要采购的各种材料数量，及库存文件中各种材料的价格计算采购所需资金，形成采购资金计划，并送财务部。";

constexpr std::string_view kDataFlowModelQ2 =
    "   2.某公司销售科的订货处理过程如下，请绘制其数据流程图：\r\n"
    "  （1）顾客将订货单交销售科，销售科查阅顾客文件，对订货单进行审核，不合格的订货单退还顾客；\r\n"
    "  （2）对合格的订货单查阅库存文件：有货的，开出发货单交仓库，并把销售记录登记到销售历史文件；缺货的，登记到缺货订单文件，并向采购科发出缺货通知；\r\n"
    "  （3）月末根据销售历史文件编制销售统计表，报送经理。";

constexpr std::string_view kDataFlowModelQ3 =
    "   3.图示是某厂库存管理的数据流程图，图中数据存储D1和处理P2、P4只标出了代号。请根据图中的数据流回答下列问题：\r\n"
    "  （1）D1是什么数据存储？\r\n"
    "  （2）P2是什么处理？\r\n"
    "  （3）P4是什么处理？\r\n"
    "  （4）厂部要求每月得到一份库存统计报表，应如何修改该数据流程图？";

constexpr std::string_view kDataFlowModelA3 =
    "  （1）‘D1’是收发数据文件\r\n"
    "  （2）‘P2’是修改库存数据。\r\n"
    "  （3）‘P4’是生成补充订货报告。\r\n"
    "  （4）应在数据流程图中，与D2数据存储相连处增一“库存统计处理”，该处理的结果以“统计报表”输出至外部实体“厂部”。";

constexpr std::string_view kDataFlowModelQ4 =
    "   4.某银行储蓄所存（取）款业务的处理过程如下，请绘制其数据流程图：\r\n"
    "  （1）储户填写存（取）款单交营业员，营业员将其输入计算机，由系统区分存款和取款；\r\n"
    "  （2）如果是存款，系统将存款信息存入存款文件，并打印存款凭条交储户；\r\n"
    "  （3）如果是取款，系统根据账号调出存款文件中的记录，核对密码和余额后，按利率表计算利息，修改存款文件，并打印利息清单交储户。";

constexpr std::string_view kDataFlowModelQ5 =
    "   5.某学校成绩管理的处理过程如下，请绘制其数据流程图：\r\n"
    "  （1）任课教师将学生考试成绩单交教务科，教务科核对后录入计算机，存入成绩文件；\r\n"
    "  （2）根据成绩文件和学生名册按班级统计成绩，编制成绩汇总表报送校长；\r\n"
    "  （3）根据成绩文件和学生名册，为有课程不及格的学生编制补考通知书，发给学生。";

constexpr std::string_view kDataFlowModelQ6 =
    "   6.某公司对客户的折扣政策如下，请分别用判定表和判定树表示：\r\n"
    "  （1）年交易额在5万元以下（不含5万元）的，不给折扣；\r\n"
    "  （2）年交易额在5万元以上（含5万元），且近三个月无欠款的，折扣率为15%；\r\n"
    "  （3）年交易额在5万元以上，近三个月有欠款，且与本公司交易20年以上的，折扣率为10%；\r\n"
    "  （4）年交易额在5万元以上，近三个月有欠款，且与本公司交易20年及以下的，折扣率为5%。";

constexpr EssayQuestion kDataFlowModel[] = {
    {.text = kDataFlowModelQ1, .figureRow = kNoRow, .keyRow = figures("essay_s1_q1_answer")},
    {.text = kDataFlowModelQ2, .figureRow = kNoRow, .keyRow = figures("essay_s1_q2_answer")},
    {.text = kDataFlowModelQ3,
     .figureRow = figures("essay_s1_q3_question"),
     .keyRow = text(kDataFlowModelA3)},
    {.text = kDataFlowModelQ4, .figureRow = kNoRow, .keyRow = figures("essay_s1_q4_answer")},
    {.text = kDataFlowModelQ5, .figureRow = kNoRow, .keyRow = figures("essay_s1_q5_answer")},
    {.text = kDataFlowModelQ6,
     .figureRow = kNoRow,
     .keyRow = figures("essay_s1_q6_answer_a", "essay_s1_q6_answer_b")},
};

// 系统总体设计: 系统总体结构设计
constexpr std::string_view kStructureDesignQ1 =
    "   1.图示是某企业计算职工工资的数据流程图，请用变换分析方法找出其变换中心（主加工），并画出控制结构图。\r\n"
    "  （要求在图中标出模块之间传递的数据和控制信息）";

constexpr std::string_view kStructureDesignQ2 =
    "   2.图示是某仓库业务处理的数据流程图，它属于事务型。请用事务分析方法画出其控制结构图。\r\n"
    "  （要求在图中标出模块之间传递的数据和控制信息）";

constexpr std::string_view kStructureDesignQ3 =
    "   3.图示1是某商店销售统计的数据流程图，图示2是由它导出的控制结构图，图中部分模块和数据只标出了代号。请回答：\r\n"
    "  （1）模块A的名称是什么？\r\n"
    "  （2）模块B的名称是什么？\r\n"
    "  （3）模块C的名称是什么？\r\n"
    "  （4）数据a是什么？\r\n"
    "  （5）数据b是什么？\r\n"
    "  （6）尾部为实心圆的箭头e表示什么？\r\n"
    "  （7）该数据流程图是变换型还是事务型？哪些处理构成它的变换中心（主加工）？\r\n"
    "  （8）模块A与模块“输入销售单”之间是什么关系？";

constexpr std::string_view kStructureDesignA3 =
    "  （1）模块A是“取得合格销售数据”，是输入模块。\r\n"
    "  （2）模块B是“计算销售统计结果”，是变换模块。\r\n"
    "  （3）模块C是“输出销售报表”，是输出模块。\r\n"
    "  （4）数据a是合格销售数据。\r\n"
    "  （5）数据b是统计结果。\r\n"
    "  （6）e是控制信息（合格标志），由模块“检验销售数据”返回给模块A，表示销售数据是否合格。\r\n"
    "  （7）该数据流程图是变换型；处理P3“计算销售额”和P4“汇总统计”构成它的变换中心。\r\n"
    "  （8）是调用关系：模块A调用模块“输入销售单”，“输入销售单”执行后把销售数据返回给模块A。";

constexpr EssayQuestion kStructureDesign[] = {
    {.text = kStructureDesignQ1,
     .figureRow = figures("essay_s2_q1_question"),
     .keyRow = figures("essay_s2_q1_answer")},
    {.text = kStructureDesignQ2,
     .figureRow = figures("essay_s2_q2_question"),
     .keyRow = figures("essay_s2_q2_answer")},
    {.text = kStructureDesignQ3,
     .figureRow = figures("essay_s2_q3_question_a", "essay_s2_q3_question_b"),
     .keyRow = text(kStructureDesignA3)},
};

// 系统总体设计: 数据库设计
constexpr std::string_view kDatabaseDesignQ1 =
    "   1.图示是某学校教学管理的E-R图，请将其转换为关系模型，写出各关系模式，并指出每个关系的主键和外键。";

constexpr std::string_view kDatabaseDesignQ2 =
    "   2.某工厂生产多种产品，每种产品由多种零件组成，每种零件可用于多种产品，要记录每种产品所用各种零件的数量；每种零件只由一个供应商供应，一个供应商可供应多种零件。各实体的属性如下：\r\n"
    "  产品：产品号，产品名，规格；\r\n"
    "  零件：零件号，零件名，单价；\r\n"
    "  供应商：供应商号，供应商名，地址。\r\n"
    "  请画出E-R图，并注明属性和联系类型。";

constexpr std::string_view kDatabaseDesignQ3 =
    "   3.某图书馆的借阅管理涉及以下实体：\r\n"
    "  读者：借书证号，姓名，单位；\r\n"
    "  图书：书号，书名，作者；\r\n"
    "  出版社：社名，地址，电话。\r\n"
    "  一个读者可借阅多本图书，一本图书在不同时间可被多个读者借阅，借阅时要记录借书日期和还书日期；一个出版社出版多种图书，每种图书只由一个出版社出版。请画出E-R图，并注明属性和联系类型。";

constexpr std::string_view kDatabaseDesignQ4 =
    "   4.某商业集团有若干商店，每个商店经销多种商品，每种商品可在多个商店销售，要记录每个商店每种商品的月销售量；每个商店聘用多名职工，每名职工只在一个商店工作，要记录职工的聘期和月薪。各实体的属性如下：\r\n"
    "  商店：商店编号，商店名，地址；\r\n"
    "  商品：商品号，商品名，单价；\r\n"
    "  职工：职工编号，姓名，性别。\r\n"
    "  请画出E-R图，并注明属性和联系类型。";

constexpr std::string_view kDatabaseDesignQ5 =
    "   5.某医院病房管理涉及以下实体：\r\n"
    "  科室：科名，科地址，电话；\r\n"
    "  病房：病房号，床位数；\r\n"
    "  医生：工作证号，姓名，职称，年龄；\r\n"
    "  病人：病历号，姓名，性别。\r\n"
    "  一个科室有多个病房、多个医生，一个病房只属于一个科室，一个医生只属于一个科室；一个医生负责多个病人的诊治，一个病人的主管医生只有一个；一个病房可住多个病人，一个病人只住一个病房。请画出E-R图，并注明属性和联系类型。";

constexpr std::string_view kDatabaseDesignQ6 =
    "   6.某公司的仓库与供应管理涉及以下实体：\r\n"
    "  仓库：仓库号，面积，电话；\r\n"
    "  零件：零件号，名称，规格，单价；\r\n"
    "  职工：职工号，姓名，年龄，职称；\r\n"
    "  供应商：供应商号，名称，地址；\r\n"
    "  项目：项目号，预算，开工日期。\r\n"
    "  一个仓库存放多种零件，一种零件可存放在多个仓库中，要记录库存量；一个仓库有多名职工，一名职工只在一个仓库工作；职工之间有领导与被领导的关系，一名职工可领导多名职工；供应商为项目供应零件，一个供应商可为多个项目供应多种零件，一个项目可使用多个供应商供应的多种零件，要记录供应量。请画出E-R图，并注明属性和联系类型。";

constexpr EssayQuestion kDatabaseDesign[] = {
    {.text = kDatabaseDesignQ1,
     .figureRow = figures("essay_s3_q1_question"),
     .keyRow = figures("essay_s3_q1_answer")},
    {.text = kDatabaseDesignQ2,
     .figureRow = text(kDatabaseDesignQ2),
     .keyRow = figures("essay_s3_q2_answer")},
    {.text = kDatabaseDesignQ3,
     .figureRow = text(kDatabaseDesignQ3),
     .keyRow = figures("essay_s3_q3_answer")},
    {.text = kDatabaseDesignQ4,
     .figureRow = text(kDatabaseDesignQ4),
     .keyRow = figures("essay_s3_q4_answer")},
    {.text = kDatabaseDesignQ5,
     .figureRow = text(kDatabaseDesignQ5),
     .keyRow = figures("essay_s3_q5_answer")},
    {.text = kDatabaseDesignQ6,
     .figureRow = text(kDatabaseDesignQ6),
     .keyRow = figures("essay_s3_q6_answer")},
};

// 系统总体设计: 数据库的物理实现
constexpr std::string_view kPhysicalDatabaseQ1 =
    "1.在考生文件夹下建立一个名为xsgl的数据库。\r\n"
    "2.在数据库xsgl中建立表student，表结构如下：\r\n"
    "　字段名　　　类型　　　宽度　　小数位数\r\n"
    "　学号　　　　字符型　　8\r\n"
    "　姓名　　　　字符型　　8\r\n"
    "　性别　　　　字符型　　2\r\n"
    "　出生日期　　日期型　　8\r\n"
    "　入学成绩　　数值型　　5　　　 1\r\n"
    "3.向表student中输入以下7个记录：\r\n"
    "　学号　　　　姓名　　性别　出生日期　　入学成绩\r\n"
    "　20230101　　张三　　男　　2005-03-12  512.0\r\n"
    "　20230102　　李四　　女　　2004-11-05  498.5\r\n"
    "　20230103　　王五　　男　　2005-07-21  530.0\r\n"
    "　20230104　　赵六　　女　　2005-01-30  505.5\r\n"
    "　20230105　　孙七　　男　　2004-09-18  521.0\r\n"
    "　20230106　　周八　　女　　2005-05-09  487.0\r\n"
    "　20230107　　吴九　　男　　2004-12-26  509.5\r\n"
    "4.为表student建立索引并设置字段有效性规则：\r\n"
    "  （1）以学号为索引表达式建立主索引，索引名为xh；\r\n"
    "  （2）以入学成绩为索引表达式建立降序的普通索引，索引名为rxcj；\r\n"
    "  （3）为性别字段设置有效性规则：性别只能是“男”或“女”；\r\n"
    "  （4）违反规则时的提示信息为“性别只能是男或女”，性别字段的默认值为“男”。";

constexpr std::string_view kPhysicalDatabaseA1 =
    "1、在命令窗口执行 CREATE DATABASE xsgl，建立并打开数据库xsgl。\r\n"
    "2、执行 CREATE student，在表设计器中按题给结构定义5个字段，单击“确定”后表student即建在当前数据库中；在“现在输入数据记录吗？”对话框中单击“是”，逐条输入7个记录，按Ctrl+W存盘。\r\n"
    "3、执行 MODIFY STRUCTURE 打开表设计器，在“字段”选项卡中选中“性别”字段，在“字段有效性”的“规则”框中输入 性别=\"男\" OR 性别=\"女\"，“信息”框中输入 \"性别只能是男或女\"，“默认值”框中输入 \"男\"。\r\n"
    "4、在“索引”选项卡中建立索引名为xh、类型为“主索引”、表达式为“学号”的索引，以及索引名为rxcj、类型为“普通索引”、表达式为“入学成绩”、排序为降序的索引，单击“确定”保存表结构。（也可用命令 ALTER TABLE student ADD PRIMARY KEY 学号 TAG xh 和 INDEX ON 入学成绩 TAG rxcj DESCENDING 建立这两个索引。）";

constexpr std::string_view kPhysicalDatabaseQ2 =
    "1.打开考生文件夹下的数据库xsgl，将考生文件夹下的自由表course（课程号C(4)，课程名C(20)，学分N(1)）添加到数据库中。\r\n"
    "2.为表course建立主索引，索引名和索引表达式均为“课程号”。\r\n"
    "3.在数据库xsgl中建立表score，其结构为：学号C(8)，课程号C(4)，成绩N(5,1)；并为表score分别建立以“学号”和“课程号”为索引表达式的普通索引，索引名分别为xh和kch。\r\n"
    "4.以表student（已有主索引xh）为父表、表score为子表，通过“学号”建立永久联系；以表course为父表、表score为子表，通过“课程号”建立永久联系；并为这两个联系设置参照完整性约束：更新规则为“级联”，删除规则为“限制”，插入规则为“限制”。";

constexpr std::string_view kPhysicalDatabaseA2 =
    "1、在命令窗口执行 OPEN DATABASE xsgl 打开数据库，再执行 ADD TABLE course，把自由表course添加到数据库中。\r\n"
    "2、执行 ALTER TABLE course ADD PRIMARY KEY 课程号 TAG 课程号（也可在表设计器的“索引”选项卡中建立索引名为“课程号”、类型为“主索引”、表达式为“课程号”的索引）。\r\n"
    "3、执行 CREATE TABLE score (学号 C(8), 课程号 C(4), 成绩 N(5,1))，表score即建在当前数据库中并被打开；再执行 INDEX ON 学号 TAG xh 和 INDEX ON 课程号 TAG kch。\r\n"
    "4、执行 MODIFY DATABASE 打开数据库设计器，把表student的主索引xh拖到表score的索引xh上，把表course的主索引“课程号”拖到表score的索引kch上，建立两个永久联系；选择“数据库”菜单中的“清理数据库”，然后右击联系线，选择“编辑参照完整性”，在“更新规则”选项卡中选“级联”，在“删除规则”和“插入规则”选项卡中都选“限制”，单击“确定”。";

constexpr EssayQuestion kPhysicalDatabase[] = {
    {.text = kPhysicalDatabaseQ1,
     .figureRow = text(kPhysicalDatabaseQ1),
     .keyRow = text(kPhysicalDatabaseA1)},
    {.text = kPhysicalDatabaseQ2,
     .figureRow = text(kPhysicalDatabaseQ2),
     .keyRow = text(kPhysicalDatabaseA2)},
};

// 系统详细设计: 人机接口界面的设计
constexpr std::string_view kInterfaceDesignQ1 =
    "1.打开考生文件夹下的表单myform，将表单的标题设置为“学生信息浏览”，并使表单运行时自动显示在屏幕中央。";

constexpr std::string_view kInterfaceDesignA1 =
    "1、执行 MODIFY FORM myform 打开表单设计器，在属性窗口中将表单的Caption属性设置为“学生信息浏览”，将AutoCenter属性设置为.T.-真。\r\n"
    "2、单击工具栏上的“保存”按钮保存表单，可执行 DO FORM myform 运行检查。";

constexpr std::string_view kInterfaceDesignQ2 =
    "2.在考生文件夹下有学生成绩数据库stsk，其中有学生表student（学号，姓名，性别，系名）和成绩表score（学号，课程号，成绩）。请设计一个名为form_cj的表单，要求如下：\r\n"
    "（1）表单标题为“成绩查询”；表单上有一个标签（标题为“请输入学号：”）、一个文本框Text1、一个表格Grid1和两个命令按钮Command1和Command2（标题分别为“查询”和“退出”）；\r\n"
    "（2）运行表单时，在文本框中输入学号后单击“查询”按钮，表格中显示该学生所选各门课程的课程号和成绩；\r\n"
    "（3）单击“退出”按钮关闭表单。";

constexpr std::string_view kInterfaceDesignQ2AsFigureButtonWritesIt =
    "在考生文件夹下有学生成绩数据库stsk，其中有学生表student（学号，姓名，性别，系名）和成绩表score（学号，课程号，成绩）。请设计一个名为form_cj的表单，要求如下：\r\n"
    "（1）表单标题为“成绩查询”；表单上有一个标签（标题为“请输入学号：”）、一个文本框Text1、一个表格Grid1和两个命令按钮Command1和Command2（标题分别为“查询”和“退出”）；\r\n"
    "（2）运行表单时，在文本框中输入学号后单击“查询”按钮，表格中显示该学生所选各门课程的课程号和成绩；\r\n"
    "（3）单击“退出”按钮关闭表单。";

constexpr std::string_view kInterfaceDesignA2 =
    "1、执行 CREATE FORM form_cj 打开表单设计器，将表单的Caption属性设置为“成绩查询”。\r\n"
    "2、右击表单，选择“数据环境”，在数据环境中添加数据库stsk中的表score，然后关闭数据环境设计器。\r\n"
    "3、在表单上添加标签Label1、文本框Text1、表格Grid1和命令按钮Command1、Command2，将Label1的Caption属性设置为“请输入学号：”，Command1和Command2的Caption属性分别设置为“查询”和“退出”。\r\n"
    "4、将表格Grid1的RecordSourceType属性设置为4-SQL说明。\r\n"
    "5、双击“查询”按钮，在其Click事件中输入以下代码：\r\n"
    "  xh=ALLTRIM(ThisForm.Text1.Value)\r\n"
    "  ThisForm.Grid1.RecordSource=\"SELECT 课程号,成绩 FROM score WHERE 学号='\"+xh+\"' INTO CURSOR temp\"\r\n"
    "  ThisForm.Grid1.Refresh\r\n"
    "6、双击“退出”按钮，在其Click事件中输入以下代码：\r\n"
    "  ThisForm.Release\r\n"
    "7、单击工具栏上的“保存”按钮保存表单。\r\n"
    "8、执行 DO FORM form_cj 运行表单，输入一个学号后单击“查询”按钮检查结果。";

constexpr std::string_view kInterfaceDesignQ3 =
    "3.建立一个名为menu_quick的快捷菜单，菜单中有两个菜单项“查询”和“修改”。然后在表单myform中的RightClick事件中调用快捷菜单menu_quick。";

constexpr std::string_view kInterfaceDesignQ3AsFigureButtonWritesIt =
    "2.建立一个名为menu_quick的快捷菜单，菜单中有两个菜单项“查询”和“修改”。然后在表单myform中的RightClick事件中调用快捷菜单menu_quick。";

constexpr std::string_view kInterfaceDesignA3 =
    "1、执行 CREATE MENU menu_quick，在“新建菜单”对话框中单击“快捷菜单”，在快捷菜单设计器中输入“查询”和“修改”两个菜单项，然后选择“菜单”菜单中的“生成”，保存菜单并生成菜单程序menu_quick.mpr。\r\n"
    "2、执行 MODIFY FORM myform 打开表单设计器，双击表单，在表单的RightClick事件中输入命令 DO menu_quick.mpr，保存表单。";

constexpr std::string_view kInterfaceDesignQ4 =
    "4.设计一个登录界面，要求如下：\r\n"
    "（1）用户名为“user”，口令为“1234”；\r\n"
    "（2）表单文件名为login，表单标题为“用户登录”；表单上有两个标签（标题分别为“用户名：”和“口令：”）、两个文本框Text1和Text2，以及两个命令按钮Command1和Command2（标题分别为“确认”和“退出”）；\r\n"
    "（3）输入口令时，文本框Text2中只显示“*”；\r\n"
    "（4）单击“确认”按钮时，若用户名和口令都正确，显示“欢迎使用！”并关闭表单，否则显示“用户名或口令错误，请重新输入！”并清空口令框；单击“退出”按钮关闭表单。";

constexpr std::string_view kInterfaceDesignQ4AsFigureButtonWritesIt =
    "设计一个登录界面，要求如下：\r\n"
    "（1）用户名为“user”，口令为“1234”；\r\n"
    "（2）表单文件名为login，表单标题为“用户登录”；表单上有两个标签（标题分别为“用户名：”和“口令：”）、两个文本框Text1和Text2，以及两个命令按钮Command1和Command2（标题分别为“确认”和“退出”）；\r\n"
    "（3）输入口令时，文本框Text2中只显示“*”；\r\n"
    "（4）单击“确认”按钮时，若用户名和口令都正确，显示“欢迎使用！”并关闭表单，否则显示“用户名或口令错误，请重新输入！”并清空口令框；单击“退出”按钮关闭表单。";

constexpr std::string_view kInterfaceDesignA4 =
    "1、执行 CREATE FORM login 打开表单设计器，在表单上添加两个标签、两个文本框和两个命令按钮。\r\n"
    "2、在属性窗口中按下表设置各对象的属性：\r\n"
    "------------------------------------------\r\n"
    "对象        属性            属性值\r\n"
    "------------------------------------------\r\n"
    "Form1       Caption         用户登录\r\n"
    "Label1      Caption         用户名：\r\n"
    "Label2      Caption         口令：\r\n"
    "Text2       PasswordChar    *\r\n"
    "Command1    Caption         确认\r\n"
    "Command2    Caption         退出\r\n"
    "------------------------------------------\r\n"
    "3、双击“确认”按钮，在其Click事件中输入以下程序，将两个文本框中的内容分别与用户名“user”和口令“1234”比较：\r\n"
    "IF ALLTRIM(ThisForm.Text1.Value)==\"user\" AND ALLTRIM(ThisForm.Text2.Value)==\"1234\"\r\n"
    "   MESSAGEBOX(\"欢迎使用！\")\r\n"
    "   ThisForm.Release\r\n"
    "ELSE\r\n"
    "   MESSAGEBOX(\"用户名或口令错误，请重新输入！\")\r\n"
    "   ThisForm.Text2.Value=\"\"\r\n"
    "   ThisForm.Text2.SetFocus\r\n"
    "ENDIF\r\n"
    "4、双击“退出”按钮，在其Click事件中输入以下代码：\r\n"
    "   ThisForm.Release\r\n"
    "5、保存表单（文件名login.scx），执行 DO FORM login 运行检查。";

constexpr EssayQuestion kInterfaceDesign[] = {
    {.text = kInterfaceDesignQ1,
     .figureRow = text(kInterfaceDesignQ1),
     .keyRow = text(kInterfaceDesignA1)},
    {.text = kInterfaceDesignQ2,
     .figureRow = text(kInterfaceDesignQ2AsFigureButtonWritesIt),
     .keyRow = text(kInterfaceDesignA2)},
    {.text = kInterfaceDesignQ3,
     .figureRow = text(kInterfaceDesignQ3AsFigureButtonWritesIt),
     .keyRow = text(kInterfaceDesignA3)},
    {.text = kInterfaceDesignQ4,
     .figureRow = text(kInterfaceDesignQ4AsFigureButtonWritesIt),
     .keyRow = text(kInterfaceDesignA4)},
};

// 系统详细设计: 输入界面设计
constexpr std::string_view kInputDesignQ1 =
    "1.考生文件夹下有图书表book（书号C(6)，书名C(20)，作者C(8)，单价N(6,2)），其部分记录如下：\r\n"
    "　书号　　书名　　　　　　　　作者　　单价\r\n"
    "　B00001　管理信息系统　　　　张三　　32.50\r\n"
    "　B00002　数据库原理　　　　　李四　　28.00\r\n"
    "　B00003　系统分析与设计　　　王五　　35.80\r\n"
    "请用表单向导为表book设计一个数据输入表单bookin：选用表中全部字段，表单样式为“标准式”，按钮类型为“文本按钮”，按书号升序排序，表单标题为“图书信息录入”。";

constexpr std::string_view kInputDesignA1 =
    "1、选择“工具”菜单中的“向导”→“表单”，在“向导选取”对话框中选择“表单向导”，单击“确定”。\r\n"
    "2、在步骤1“字段选取”中选择表book，把全部字段移到“选定字段”框中；在步骤2“选择表单样式”中，样式选“标准式”，按钮类型选“文本按钮”。\r\n"
    "3、在步骤3“排序次序”中选择“书号”，选“升序”；在步骤4“完成”中输入表单标题“图书信息录入”，选择“保存表单以备将来使用”，单击“完成”。\r\n"
    "4、在“另存为”对话框中输入表单名bookin，单击“保存”；执行 DO FORM bookin 运行表单，即可用“添加”“编辑”“保存”等按钮录入数据。";

constexpr std::string_view kInputDesignQ2 =
    "考生文件夹下有学生表student，其结构为：系号C(2)，学号C(8)，姓名C(8)，email C(30)，其中email字段目前为空。\r\n"
    "请编写程序prog1.prg，为每个学生生成电子邮件地址并填入email字段：邮件地址由系号、学号和“@example.com”依次连接而成，例如系号为“01”、学号为“20230101”的学生，其email为“0120230101@example.com”。然后运行该程序。";

constexpr std::string_view kInputDesignA2 =
    "1.执行 MODIFY COMMAND prog1，在程序编辑窗口中输入以下程序：\r\n"
    "　USE student\r\n"
    "　REPLACE ALL email WITH ALLTRIM(系号)+ALLTRIM(学号)+\"@example.com\"\r\n"
    "2.按Ctrl+W保存程序文件prog1.prg。\r\n"
    "3.在命令窗口执行 DO prog1 运行程序。\r\n"
    "4、执行 BROWSE FIELDS 学号,姓名,email 检查结果，确认无误后执行 USE 关闭表。";

constexpr std::string_view kInputDesignQ3 =
    "考生文件夹下有职工表zg，其结构如下：\r\n"
    "　字段名　　类型　　　宽度　小数位数\r\n"
    "　职工号　　字符型　　4\r\n"
    "　姓名　　　字符型　　8\r\n"
    "　性别　　　字符型　　2\r\n"
    "　基本工资　数值型　　7　　 2\r\n"
    "请设计一个职工信息录入表单zgform，要求：表单标题为“职工信息录入”；用文本框显示和输入职工号、姓名和基本工资，用选项按钮组（“男”“女”）输入性别；表单下部有一个命令按钮组，其中五个按钮依次为“上一条”“下一条”“添加”“保存”和“退出”，分别实现相应功能；输入的基本工资不得为负数。";

constexpr std::string_view kInputDesignA3 =
    "1、执行 CREATE FORM zgform 打开表单设计器，将表单的Caption属性设置为“职工信息录入”，BufferMode属性设置为2-开放式。\r\n"
    "2、右击表单，选择“数据环境”，添加表zg；从数据环境中把职工号、姓名、基本工资三个字段拖到表单上，生成三个带标签的文本框，它们的ControlSource属性分别为zg.职工号、zg.姓名和zg.基本工资。\r\n"
    "3、添加一个选项按钮组OptionGroup1，将ButtonCount属性设置为2，两个按钮的Caption属性分别设置为“男”和“女”，ControlSource属性设置为zg.性别（绑定字符型字段时，选中按钮的标题即写入字段）。\r\n"
    "4、添加一个命令按钮组CommandGroup1，将ButtonCount属性设置为5，各按钮的Caption属性依次设置为“上一条”“下一条”“添加”“保存”和“退出”。\r\n"
    "5、在“基本工资”文本框的Valid事件中输入以下代码：\r\n"
    "  IF This.Value<0\r\n"
    "     MESSAGEBOX(\"基本工资不得为负数！\")\r\n"
    "     RETURN 0\r\n"
    "  ENDIF\r\n"
    "6、在命令按钮组CommandGroup1的Click事件中输入以下程序：\r\n"
    "  DO CASE\r\n"
    "  CASE This.Value=1\r\n"
    "     SKIP -1\r\n"
    "     IF BOF()\r\n"
    "        GO TOP\r\n"
    "     ENDIF\r\n"
    "  CASE This.Value=2\r\n"
    "     SKIP\r\n"
    "     IF EOF()\r\n"
    "        GO BOTTOM\r\n"
    "     ENDIF\r\n"
    "  CASE This.Value=3\r\n"
    "     APPEND BLANK\r\n"
    "  CASE This.Value=4\r\n"
    "     =TABLEUPDATE(.T.)\r\n"
    "     MESSAGEBOX(\"数据已保存！\")\r\n"
    "  CASE This.Value=5\r\n"
    "     ThisForm.Release\r\n"
    "  ENDCASE\r\n"
    "  ThisForm.Refresh\r\n"
    "7、单击工具栏上的“保存”按钮保存表单，执行 DO FORM zgform 运行检查。\r\n"
    "　（“添加”后在各文本框中输入新职工的数据，单击“保存”写入表zg。）";

constexpr EssayQuestion kInputDesign[] = {
    {.text = kInputDesignQ1, .figureRow = text(kInputDesignQ1), .keyRow = text(kInputDesignA1)},
    {.text = kInputDesignQ2, .figureRow = text(kInputDesignQ2), .keyRow = text(kInputDesignA2)},
    {.text = kInputDesignQ3, .figureRow = text(kInputDesignQ3), .keyRow = text(kInputDesignA3)},
};

// 系统详细设计: 输出界面设计
constexpr std::string_view kOutputDesignQ1 =
    "1.考生文件夹下的数据库xsgl中有学生表student（学号，姓名，性别，出生日期，入学成绩）。请按以下要求设计报表stu_rep：\r\n"
    "（1）报表标题为“学生入学成绩一览表”，放在标题带区并居中；\r\n"
    "（2）细节带区依次输出学号、姓名、性别和入学成绩，页标头带区输出相应的栏目名；\r\n"
    "（3）数据按性别分组，每组末尾输出该组的平均入学成绩；\r\n"
    "（4）页注脚带区输出页码。最后预览报表。";

constexpr std::string_view kOutputDesignA1 =
    "1、在命令窗口执行 OPEN DATABASE xsgl 和 USE student，再执行 INDEX ON 性别 TAG xb，建立按性别排序的索引（报表分组前，数据必须按分组表达式排序）。\r\n"
    "2、执行 CREATE REPORT stu_rep 打开报表设计器，右击报表选择“数据环境”，添加表student；\r\n"
    "　在数据环境中右击表student，选择“属性”，将其Order属性设置为xb。\r\n"
    "3、选择“报表”菜单中的“标题/总结”，选中“标题带区”，单击“确定”；\r\n"
    "　在标题带区中添加标签“学生入学成绩一览表”，选中它后选择“格式”菜单中“对齐”的“水平居中”。\r\n"
    "4、在页标头带区添加四个标签：“学号”“姓名”“性别”“入学成绩”。\r\n"
    "5、在细节带区中与标签对齐，依次添加四个域控件，表达式分别为：\r\n"
    "  student.学号　student.姓名　student.性别　student.入学成绩\r\n"
    "6、选择“报表”菜单中的“数据分组”，在分组表达式中输入 student.性别，单击“确定”，报表中增加“组标头”和“组注脚”带区。\r\n"
    "7、在组标头带区添加一个域控件，表达式为 student.性别。\r\n"
    "8、在组注脚带区添加标签“平均入学成绩：”和一个域控件，域控件表达式为 student.入学成绩；\r\n"
    "　单击域控件对话框中的“计算”按钮，选择“平均值”，“重置”选择“student.性别”。\r\n"
    "9、在页注脚带区添加一个域控件，表达式为：\r\n"
    "  \"第\"+ALLTRIM(STR(_PAGENO))+\"页\"\r\n"
    "10、单击“保存”按钮保存报表，\r\n"
    "　然后执行 REPORT FORM stu_rep PREVIEW 预览报表。";

constexpr EssayQuestion kOutputDesign[] = {
    {.text = kOutputDesignQ1, .figureRow = text(kOutputDesignQ1), .keyRow = text(kOutputDesignA1)},
};

// 系统详细设计: 处理过程设计
constexpr std::string_view kProcessDesignQ1 =
    "在考生文件夹下的数据库xsgl中有以下三个表：\r\n"
    "　学生表student（学号，姓名，性别，出生日期，入学成绩）\r\n"
    "　课程表course（课程号，课程名，学分）\r\n"
    "　成绩表score（学号，课程号，成绩）\r\n"
    "请用SQL语句查询学生“张三”所选各门课程的课程名和成绩，查询结果按成绩降序排列，并存入表zhangsan.dbf中。";

constexpr std::string_view kProcessDesignA1 =
    "1、在命令窗口执行 OPEN DATABASE xsgl 打开数据库。\r\n"
    "2、执行以下SQL语句（行末的“;”是续行符）：\r\n"
    "  SELECT course.课程名, score.成绩 ;\r\n"
    "     FROM student, course, score ;\r\n"
    "     WHERE student.学号=score.学号 AND course.课程号=score.课程号 AND student.姓名=\"张三\" ;\r\n"
    "     ORDER BY score.成绩 DESC INTO TABLE zhangsan\r\n"
    "3、执行 USE zhangsan 和 BROWSE 查看查询结果。";

constexpr EssayQuestion kProcessDesign[] = {
    {.text = kProcessDesignQ1,
     .figureRow = text(kProcessDesignQ1),
     .keyRow = text(kProcessDesignA1)},
};

// 系统实施: 程序模块的设计
constexpr std::string_view kProgramModulesQ1 =
    "   1.有如下程序，运行后屏幕上显示的结果是什么？\r\n"
    "SET TALK OFF\r\n"
    "STORE 0 TO A,B\r\n"
    "N=100\r\n"
    "DO WHILE N>0\r\n"
    "   A=A+1\r\n"
    "   N=N-1\r\n"
    "   IF N=0\r\n"
    "      LOOP\r\n"
    "   ENDIF\r\n"
    "   B=B+1\r\n"
    "ENDDO\r\n"
    "? A,B,N\r\n"
    "RETU";

constexpr std::string_view kProgramModulesA1 = "100  99  0";

constexpr std::string_view kProgramModulesQ2 =
    "   2.有如下程序：\r\n"
    "SET TALK OFF\r\n"
    "M=0\r\n"
    "N=100\r\n"
    "DO WHILE N>M\r\n"
    "   M=M+N\r\n"
    "   N=N-10\r\n"
    "ENDDDO\r\n"
    "? M\r\n"
    "RETU\r\n"
    "运行此程序的结果是什么？";

constexpr std::string_view kProgramModulesA2 = "100";

constexpr std::string_view kProgramModulesQ3 =
    "   3.有如下程序：\r\n"
    "SET TALK OFF\r\n"
    "CLEAR\r\n"
    "K=0\r\n"
    "FOR I=1 TO 2\r\n"
    "   FOR J=1 TO 3\r\n"
    "      K=K+1\r\n"
    "      ?? STR(K,3)\r\n"
    "   ENDFOR\r\n"
    "   ?\r\n"
    "ENDFOR\r\n"
    "RETU\r\n"
    "运行此程序后，屏幕上显示的结果是什么？";

constexpr std::string_view kProgramModulesA3 =
    "1  2  3\r\n"
    "4  5  6";

constexpr std::string_view kProgramModulesQ4 =
    "   4.职工表ZG.DBF的结构为：姓名/C/8，职称/C/6，基本工资/N/7.2，奖金/N/7.2。有如下程序：\r\n"
    "SET TALK OFF\r\n"
    "USE ZG\r\n"
    "S=0\r\n"
    "DO WHILE .NOT.EOF()\r\n"
    "   IF 职称=\"工程师\"\r\n"
    "      S=S+基本工资+奖金\r\n"
    "   ENDIF\r\n"
    "   SKIP\r\n"
    "ENDDO\r\n"
    "? S\r\n"
    "USE\r\n"
    "RETU\r\n"
    "若ZG.DBF中有如下两个记录，运行此程序后屏幕上显示的结果是什么？\r\n"
    "姓名      职称      基本工资    奖金\r\n"
    "张三      工程师      850.00  350.00\r\n"
    "李四      技术员      700.00  300.00";

constexpr std::string_view kProgramModulesA4 = "1200.00";

constexpr std::string_view kProgramModulesQ5 =
    "   5.下面程序的功能是：逐个显示教师表JS.DBF中所有职称为“教授”的教师的姓名和工资。请在程序的①、②处填入适当的内容。\r\n"
    "SET TALK OFF\r\n"
    "USE JS\r\n"
    "DO WHILE .NOT.EOF()\r\n"
    "   IF ①\r\n"
    "      SKIP\r\n"
    "      ②\r\n"
    "   ENDIF\r\n"
    "   ? 姓名,工资\r\n"
    "   SKIP\r\n"
    "ENDDO\r\n"
    "USE\r\n"
    "RETU";

constexpr std::string_view kProgramModulesQ5AsFigureButtonWritesIt =
    "   5.数据表XSCJ.DBF中有8000个记录，其文件结构是：姓名/C/8，成绩/N/6.2。已经建立了一个程序如下：\r\n"
    "SET TALK OFF\r\n"
    "USE XSCJ\r\n"
    "I=0\r\n"
    "J=0\r\n"
    "DO WHILE .NOT.EOF()\r\n"
    "   M=X&I\r\n"
    "   &M=姓名\r\n"
    "   J=J+成绩\r\n"
    "   SKIP\r\n"
    "ENDDO\r\n"
    "? “平均分：”，J/8000\r\n"
    "RETU\r\n"
    " 如果运行此程序，屏幕上将显示什么？";

constexpr std::string_view kProgramModulesA5 =
    "职称<>“教授”\r\n"
    "LOOP";

constexpr std::string_view kProgramModulesQ6 =
    "   6.有如下程序：\r\n"
    "SET TALK OFF\r\n"
    "M=24\r\n"
    "N=18\r\n"
    "R=MOD(M,N)\r\n"
    "DO WHILE R<>0\r\n"
    "   M=N\r\n"
    "   N=R\r\n"
    "   R=MOD(M,N)\r\n"
    "ENDDO\r\n"
    "? N\r\n"
    "RETU\r\n"
    "运行此程序后，屏幕上显示的结果是什么？";

constexpr std::string_view kProgramModulesA6 = "6";

constexpr EssayQuestion kProgramModules[] = {
    {.text = kProgramModulesQ1,
     .figureRow = text(kProgramModulesQ1),
     .keyRow = text(kProgramModulesA1)},
    {.text = kProgramModulesQ2,
     .figureRow = text(kProgramModulesQ2),
     .keyRow = text(kProgramModulesA2)},
    {.text = kProgramModulesQ3,
     .figureRow = text(kProgramModulesQ3),
     .keyRow = text(kProgramModulesA3)},
    {.text = kProgramModulesQ4,
     .figureRow = text(kProgramModulesQ4),
     .keyRow = text(kProgramModulesA4)},
    {.text = kProgramModulesQ5,
     .figureRow = text(kProgramModulesQ5AsFigureButtonWritesIt),
     .keyRow = text(kProgramModulesA5)},
    {.text = kProgramModulesQ6,
     .figureRow = text(kProgramModulesQ6),
     .keyRow = text(kProgramModulesA6)},
};

// 系统实施: 应用系统的设计
constexpr std::string_view kApplicationSystemQ1 =
    "1.考生文件夹下有数据库xsgl、登录表单login、菜单mymenu以及若干表单和报表。请按以下要求把它们组装成一个应用程序：\r\n"
    "（1）建立项目文件xsxt，并把以上文件都添加到项目中；\r\n"
    "（2）编写主程序main.prg：运行时先显示登录表单login，登录后显示菜单mymenu并建立事件循环；选择菜单中的“退出”项时结束事件循环；\r\n"
    "（3）将main.prg设置为主文件，连编生成应用程序xsxt.app，并运行该应用程序。";

constexpr std::string_view kApplicationSystemA1 =
    "1、执行 CREATE PROJECT xsxt 打开项目管理器，在各选项卡中选中相应的文件类型，单击“添加”，把数据库xsgl、表单login、菜单mymenu以及其他表单和报表添加到项目中。\r\n"
    "2、在“代码”选项卡中选中“程序”，单击“新建”，输入以下主程序（每条命令占一行）并保存为main.prg：SET TALK OFF；DO FORM login（表单login的WindowType属性设为1-模式）；DO mymenu.mpr；READ EVENTS。再打开菜单mymenu，把“退出”菜单项的命令设为 CLEAR EVENTS，重新生成菜单程序。\r\n"
    "3、在项目管理器中右击main.prg，选择“设置主文件”。\r\n"
    "4、单击“连编”按钮，选择“连编应用程序”，输入文件名xsxt.app，单击“确定”；最后执行 DO xsxt.app 运行应用程序。";

constexpr EssayQuestion kApplicationSystem[] = {
    {.text = kApplicationSystemQ1,
     .figureRow = text(kApplicationSystemQ1),
     .keyRow = text(kApplicationSystemA1)},
};

// Past the last question, "图示" brings the learner back to it from the
// database-design section on, "答案" only in the two implementation sections.
constexpr EssaySection kSections[] = {
    {.chapter = "系统分析",
     .section = "需求分析和系统逻辑模型的建立",
     .figureEndRule = false,
     .keyEndRule = false,
     .questions = kDataFlowModel},
    {.chapter = "系统总体设计",
     .section = "系统总体结构设计",
     .figureEndRule = false,
     .keyEndRule = false,
     .questions = kStructureDesign},
    {.chapter = "系统总体设计",
     .section = "数据库设计",
     .figureEndRule = true,
     .keyEndRule = false,
     .questions = kDatabaseDesign},
    {.chapter = "系统总体设计",
     .section = "数据库的物理实现",
     .figureEndRule = true,
     .keyEndRule = false,
     .questions = kPhysicalDatabase},
    {.chapter = "系统详细设计",
     .section = "人机接口界面的设计",
     .figureEndRule = true,
     .keyEndRule = false,
     .questions = kInterfaceDesign},
    {.chapter = "系统详细设计",
     .section = "输入界面设计",
     .figureEndRule = true,
     .keyEndRule = false,
     .questions = kInputDesign},
    {.chapter = "系统详细设计",
     .section = "输出界面设计",
     .figureEndRule = true,
     .keyEndRule = false,
     .questions = kOutputDesign},
    {.chapter = "系统详细设计",
     .section = "处理过程设计",
     .figureEndRule = true,
     .keyEndRule = false,
     .questions = kProcessDesign},
    {.chapter = "系统实施",
     .section = "程序模块的设计",
     .figureEndRule = true,
     .keyEndRule = true,
     .questions = kProgramModules},
    {.chapter = "系统实施",
     .section = "应用系统的设计",
     .figureEndRule = true,
     .keyEndRule = true,
     .questions = kApplicationSystem},
};

// Every built-in figure, the one of the short-answer drill included, so that
// all pictures are named in one place.
constexpr EssayFigure kFigures[] = {
    {.picture = "essay_s1_q1_answer", .caption = "论述题 需求分析和系统逻辑模型的建立 第1题 答案"},
    {.picture = "essay_s1_q2_answer", .caption = "论述题 需求分析和系统逻辑模型的建立 第2题 答案"},
    {.picture = "essay_s1_q3_question",
     .caption = "论述题 需求分析和系统逻辑模型的建立 第3题 图示"},
    {.picture = "essay_s1_q4_answer", .caption = "论述题 需求分析和系统逻辑模型的建立 第4题 答案"},
    {.picture = "essay_s1_q5_answer", .caption = "论述题 需求分析和系统逻辑模型的建立 第5题 答案"},
    {.picture = "essay_s1_q6_answer_a",
     .caption = "论述题 需求分析和系统逻辑模型的建立 第6题 答案（判定表）"},
    {.picture = "essay_s1_q6_answer_b",
     .caption = "论述题 需求分析和系统逻辑模型的建立 第6题 答案（判定树）"},
    {.picture = "essay_s2_q1_question", .caption = "论述题 系统总体结构设计 第1题 图示"},
    {.picture = "essay_s2_q1_answer", .caption = "论述题 系统总体结构设计 第1题 答案"},
    {.picture = "essay_s2_q2_question", .caption = "论述题 系统总体结构设计 第2题 图示"},
    {.picture = "essay_s2_q2_answer", .caption = "论述题 系统总体结构设计 第2题 答案"},
    {.picture = "essay_s2_q3_question_a", .caption = "论述题 系统总体结构设计 第3题 图示1"},
    {.picture = "essay_s2_q3_question_b", .caption = "论述题 系统总体结构设计 第3题 图示2"},
    {.picture = "essay_s3_q1_question", .caption = "论述题 数据库设计 第1题 图示"},
    {.picture = "essay_s3_q1_answer", .caption = "论述题 数据库设计 第1题 答案"},
    {.picture = "essay_s3_q2_answer", .caption = "论述题 数据库设计 第2题 答案"},
    {.picture = "essay_s3_q3_answer", .caption = "论述题 数据库设计 第3题 答案"},
    {.picture = "essay_s3_q4_answer", .caption = "论述题 数据库设计 第4题 答案"},
    {.picture = "essay_s3_q5_answer", .caption = "论述题 数据库设计 第5题 答案"},
    {.picture = "essay_s3_q6_answer", .caption = "论述题 数据库设计 第6题 答案"},
    {.picture = "short_s18_q3", .caption = "简答题 需求分析和系统逻辑模型的建立 第3题 答案"},
};

}  // namespace

std::span<const EssaySection> essayBank() { return kSections; }
std::span<const EssayFigure> essayFigures() { return kFigures; }

}  // namespace practice
